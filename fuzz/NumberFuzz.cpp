// The edit fields' number reader with any bytes: it ends, stays within its
// 16 bits without undefined arithmetic, and skips leading blanks.

#include "config/NumberReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int16_t number = P_READNUMBER(text);
    if (P_READNUMBER(" " + std::string(text)) != number)
        std::abort();
    return 0;
}
