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
    std::string after_a_blank(1, ' ');
    after_a_blank += text;
    if (P_READNUMBER(after_a_blank) != number)
        std::abort();
    return 0;
}
