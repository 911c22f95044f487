/*
 * Turns arguments into name and value pairs at the end of X_GIVENCHOICES, without changing any
 * choice itself; P_LOADPRACTICE applies the pairs. Each value is tried with P_REFUSAL first, and a
 * refused one becomes a line for the user while reading goes on. An argument that is no option
 * ends the reading with false, and the pairs and refusals gathered before it stay.
 */
#include "platform/Api.h"
#include "practice/Arguments.h"
#include "practice/Choices.h"
#include "services/Services.h"

namespace {

std::string shown_option(const std::string& name, const std::string& value, bool from_address)
{
    return from_address ? name + "=" + value : "--" + name + " " + value;
}

} // namespace

bool P_READARGUMENTS(const std::vector<std::string>& arguments, bool from_address,
    std::vector<std::string>& refusals)
{
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument.rfind("--", 0) != 0)
            return false;
        size_t equals = argument.find('=');
        // The count leaves out the two dashes: in "--tables=13" the sign is at 8, so six
        // characters, "tables", are taken.
        std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (P_ISSWITCH(name)) {
            // Made, not assigned: GCC 12 at -O3 takes a literal assigned to a
            // string for an overlapping copy (-Wrestrict).
            value = std::string(1, '1');
        } else if (name.rfind("no-", 0) == 0 && P_ISSWITCH(name.substr(3))) {
            // Only switches have this form: "--no-review" becomes review with "0", while
            // "--no-tables" matches no branch and ends in false below.
            name = name.substr(3);
            value = std::string(1, '0');
        } else if (P_ISCHOICE(name) && index + 1 < arguments.size()) {
            value = arguments[++index];
        } else if (P_ISCHOICE(name)) {
            // TRANSLATORS: %1$s is an option of the command line, such as --tables.
            refusals.push_back(platform::with_texts(UI_TRANSLATE("%1$s needs a value"), { "--" + name }));
            continue;
        }
        // Also catches an unknown name written with "=", which the first branch lets through
        // unchecked.
        if (!P_ISCHOICE(name))
            return false;
        if (std::string why = P_REFUSAL(name, value); !why.empty()) {
            refusals.push_back(shown_option(name, value, from_address) + ": " + why);
            continue;
        }
        X_GIVENCHOICES.emplace_back(name, value);
    }
    return true;
}
