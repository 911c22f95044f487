/*
 * Holds the practice's five choices as small integers and turns each to and from the text used in
 * the settings file and the arguments. read_choice is the one parser, behind both P_REFUSAL, which
 * explains a bad value, and P_TAKECHOICE, which stores a good one, so the two agree on what is
 * valid. Loading goes from defaults to the settings file to the given choices, the later winning;
 * saving writes whatever the choices hold then, given ones included.
 */
#include "platform/Api.h"
#include "practice/Choices.h"
#include "services/Services.h"
#include "shared/NotSaved.h"
#include "shared/Settings.h"

#include <array>

// One bit for each table, bit n for table n; 0 means no table. "2,5,10" is 4 + 32 + 1024 = 1060.
int16_t W_TABLES = 0;
// The upper end of the other factor: 10 stands for "0-10" and 12 for "1-12".
int16_t W_TIMESTO = 10;
// 10 or 20, with 0 for "none".
int16_t W_WITHIN = 0;
int16_t W_FAMILIES = 0;
int16_t W_REVIEW = 0;
// Kept in the order given, and applied in that order, so the last of two values for one name wins.
std::vector<std::pair<std::string, std::string>> X_GIVENCHOICES;

// Paired by index with KEYS below: a name added or moved here needs the same change there, and a
// case in choice_of and read_choice.
const char* const CHOICE_NAMES[CHOICE_COUNT] = { "tables", "factors", "within", "families", "review" };

namespace {

// The settings file's keys, in the order of the names.
constexpr std::array<const char*, CHOICE_COUNT> KEYS { "Tables", "Factors", "Within", "Families", "Review" };
constexpr const char* SECTION = "Practice";
// Tables 0 to 12 take 13 bits, at most 8191, which fits the int16_t mask; a table above 14 would
// not.
constexpr int16_t HIGHEST_TABLE = 12;
// Longer than any list of tables written once each; a value that fills it
// was cut short, and is passed over rather than read as another list.
constexpr int VALUE_BUFFER = 256;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// "2,5,10": tables 0..12 with a comma between each two; "none" for no table.
bool read_tables(const std::string& value, int16_t& tables)
{
    if (value == "none") {
        tables = 0;
        return true;
    }
    int16_t read = 0;
    size_t start = 0;
    while (true) {
        size_t end = value.find(',', start);
        std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Checked before std::stoi, which would throw on an empty or wordy piece. The empty case
        // also refuses "2,", "2,,5" and an empty value; "05" passes and reads as 5.
        if (piece.empty() || piece.size() > 2 || !is_digit(piece[0]) || (piece.size() == 2 && !is_digit(piece[1])))
            return false;
        int table = std::stoi(piece);
        if (table > HIGHEST_TABLE)
            return false;
        // A table named twice sets the same bit again, so "2,2" is the same as "2".
        read = static_cast<int16_t>(read | (1 << table));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Written only once the whole list has passed, so a refused list leaves the caller's value as
    // it was.
    tables = read;
    return true;
}

// Writes the tables in rising order and once each, whatever was typed: "10,2,2" comes back as
// "2,10". The result can always be read again by read_tables.
std::string tables_text(int16_t tables)
{
    std::string text;
    for (int table = 0; table <= HIGHEST_TABLE; ++table)
        if (tables & (1 << table))
            text.append(text.empty() ? "" : ",").append(std::to_string(table));
    return text.empty() ? "none" : text;
}

// Reads a value of the named choice into value; false when it is none.
bool read_choice(const std::string& name, const std::string& text, int16_t& value)
{
    if (name == "tables")
        return read_tables(text, value);
    if (name == "factors" && (text == "0-10" || text == "1-12")) {
        value = text == "0-10" ? 10 : 12;
        return true;
    }
    if (name == "within" && (text == "10" || text == "20" || text == "none")) {
        value = static_cast<int16_t>(text == "none" ? 0 : std::stoi(text));
        return true;
    }
    if (P_ISSWITCH(name) && (text == "1" || text == "0")) {
        value = static_cast<int16_t>(text == "1");
        return true;
    }
    return false;
}

// Gives the variable behind a name, or null for an unknown one; P_ISCHOICE uses this as its test
// of what names exist.
int16_t* choice_of(const std::string& name)
{
    if (name == "tables")
        return &W_TABLES;
    if (name == "factors")
        return &W_TIMESTO;
    if (name == "within")
        return &W_WITHIN;
    if (name == "families")
        return &W_FAMILIES;
    if (name == "review")
        return &W_REVIEW;
    return nullptr;
}

} // namespace

bool P_ISCHOICE(const std::string& name)
{
    return choice_of(name) != nullptr;
}

bool P_ISSWITCH(const std::string& name)
{
    return name == "families" || name == "review";
}

// An empty answer means the value is good. The value is parsed into a local that is thrown away,
// so asking changes no choice.
std::string P_REFUSAL(const std::string& name, const std::string& value)
{
    int16_t read = 0;
    if (read_choice(name, value, read))
        return "";
    if (name == "tables")
        // TRANSLATORS: why a value given for a choice is refused, said after
        // the choice and the value ("--tables 13: ..."); the values in quotes
        // are typed as they stand, so they stay as they are.
        return UI_TRANSLATE("the tables are numbers from 0 to 12 with a comma between each two, as \"2,5,10\", or "
                            "\"none\"");
    if (name == "factors")
        return UI_TRANSLATE("the other factor goes over \"0-10\" or \"1-12\"");
    if (name == "within")
        return UI_TRANSLATE("it is \"10\", \"20\" or \"none\"");
    if (P_ISSWITCH(name))
        return UI_TRANSLATE("it is \"1\" (on) or \"0\" (off)");
    return UI_TRANSLATE("there is no such choice");
}

bool P_TAKECHOICE(const std::string& name, const std::string& value)
{
    int16_t* choice = choice_of(name);
    // Parsed into a local first, so the choice changes only when the whole value is valid.
    int16_t read = 0;
    if (!choice || !read_choice(name, value, read))
        return false;
    *choice = read;
    return true;
}

std::string P_CHOICEVALUE(const std::string& name)
{
    if (name == "tables")
        return tables_text(W_TABLES);
    if (name == "factors")
        return W_TIMESTO == 12 ? "1-12" : "0-10";
    if (name == "within")
        return W_WITHIN == 0 ? "none" : std::to_string(W_WITHIN);
    // Only the two switches should get here; a name that is no choice gives "0".
    int16_t* choice = choice_of(name);
    return choice && *choice ? "1" : "0";
}

void P_LOADPRACTICE()
{
    // The defaults are set anew at each call, so a key that is absent or refused falls back to
    // them and not to what an earlier load left.
    W_TABLES = 0;
    W_TIMESTO = 10;
    W_WITHIN = 0;
    W_FAMILIES = 0;
    W_REVIEW = 0;
    platform::ProfileBatch settings_file(X_INIFILE);
    for (int index = 0; index < CHOICE_COUNT; ++index) {
        std::string value(VALUE_BUFFER, '\0');
        int length = platform::GetPrivateProfileString(SECTION, KEYS[static_cast<size_t>(index)], "",
            value.data(), VALUE_BUFFER, X_INIFILE);
        // Cuts the text at its first zero byte; otherwise the unused rest of the buffer would
        // count as part of the value and every comparison would fail.
        value.resize(value.find('\0'));
        // The result is ignored on purpose of the fallback: a value that cannot be read leaves the
        // default in place without a word to the user.
        if (!value.empty() && length < VALUE_BUFFER - 1)
            P_TAKECHOICE(CHOICE_NAMES[index], value);
    }
    // Comes after the settings file so that the arguments win over it.
    for (const auto& [name, value] : X_GIVENCHOICES)
        P_TAKECHOICE(name, value);
}

void P_SAVEPRACTICE()
{
    platform::ProfileBatch settings_file(X_INIFILE);
    for (int index = 0; index < CHOICE_COUNT; ++index)
        platform::WritePrivateProfileString(SECTION, KEYS[static_cast<size_t>(index)],
            P_CHOICEVALUE(CHOICE_NAMES[index]), X_INIFILE);
    // The five writes are made under one batch, so a failure is reported once for all of them.
    if (!settings_file.commit())
        P_SAYNOTSAVED(settings_file.failure());
}
