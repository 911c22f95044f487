// The practice's readers of outside bytes with any bytes: the answer log
// and the report's missed lists, which "bring back" reads, and a choice's
// value as the settings file, the command line or the page's address gives
// it. Every problem brought back is one the drill can pose, and none twice;
// a value taken is written back as one that reads the same.
//
// The first byte says what the rest is: 'L' an answer log, 'R' a report,
// else a choice ("tables=2,5,10").

#include "practice/Choices.h"
#include "practice/MissedBefore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void read_missed(const std::string& bytes, bool log)
{
    std::istringstream stream(bytes);
    std::vector<Fact> facts = P_MISSEDIN(stream, log, "9999-12-31 23:59:59");
    for (size_t index = 0; index < facts.size(); ++index) {
        check(P_CANPOSE(facts[index]), "a problem the drill cannot pose");
        check(std::count(facts.begin(), facts.end(), facts[index]) == 1, "a problem brought back twice");
    }
}

void read_choice(const std::string& text)
{
    size_t equals = text.find('=');
    std::string name = text.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
    bool taken = P_TAKECHOICE(name, value);
    check(taken == P_REFUSAL(name, value).empty(), "taken, yet refused");
    if (!taken)
        return;
    std::string written = P_CHOICEVALUE(name);
    check(P_TAKECHOICE(name, written), "the value written is refused");
    check(P_CHOICEVALUE(name) == written, "the value written reads otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'L' || data[0] == 'R')
        read_missed(rest, data[0] == 'L');
    else
        read_choice(rest);
    return 0;
}
