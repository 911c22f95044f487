#pragma once

#include <string>
#include <vector>

// Reads the practice's options among a program's arguments into
// X_GIVENCHOICES: "--tables LIST", "--factors 0-10|1-12" and
// "--within 10|20|none", each also as "--NAME=VALUE"; "--families" and
// "--review", each also as "--no-NAME" or "--NAME=1|0". A value that is
// refused adds a line to refusals naming the option and saying why; the
// others are taken all the same. from_address names an option as the page's
// address writes it ("tables=13") rather than as the command line does
// ("--tables 13"). False when an argument is no practice option at all.
bool P_READARGUMENTS(const std::vector<std::string>& arguments, bool from_address,
    std::vector<std::string>& refusals);
