#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the practice asks beyond the ranges, each off until it is chosen: in
// the Practice window, in the settings file's [Practice] section, on the
// command line or in the page's address. With all of them off the drill is
// the drill of the ranges alone, draw for draw.
extern int16_t W_TABLES;   // the times tables asked: bit t for the table of t, 0..12; 0 for none
extern int16_t W_TIMESTO;  // a table's other factor: 10 for 0..10, 12 for 1..12
extern int16_t W_WITHIN;   // 10 or 20: additions and subtractions within it; 0: their ranges
extern int16_t W_FAMILIES; // 1: the rest of a problem's fact family follows it
extern int16_t W_REVIEW;   // 1: missed problems are brought back

// The choices given at start, by name and value, in the order given: the
// command line's or the page address's, taken after the settings file's.
extern std::vector<std::pair<std::string, std::string>> X_GIVENCHOICES;

constexpr int CHOICE_COUNT = 5;
// The choices' names as the command line and the address write them
// ("tables", "factors", "within", "families", "review").
extern const char* const CHOICE_NAMES[CHOICE_COUNT];

bool P_ISCHOICE(const std::string& name);
// Whether the choice is one that is on or off (families, review).
bool P_ISSWITCH(const std::string& name);

// Why the value is no value of the choice of that name ("2,5,10" or "none"
// for the tables, "0-10" or "1-12" for the factors, "10", "20" or "none" for
// within, "1" or "0" for a switch), translated; empty when it is one.
std::string P_REFUSAL(const std::string& name, const std::string& value);
// Takes the value into the choice when it is one of its values; false, with
// the choice as it was, when not.
bool P_TAKECHOICE(const std::string& name, const std::string& value);
// The choice's value as the settings file keeps it and P_TAKECHOICE reads it.
std::string P_CHOICEVALUE(const std::string& name);

// Every choice off, then the [Practice] section's values (a value that is
// none of its choice's is passed over), then the choices given at start.
void P_LOADPRACTICE();
// Writes the five choices into the [Practice] section, in one replacement
// of the settings file; says so when the file refuses it.
void P_SAVEPRACTICE();
