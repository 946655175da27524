// The two console answers, read from whatever bytes a person or a script
// pipes in, and the size they give. Whatever the input: each answer reads at
// most one line, and the size that comes out is from 1 to the bound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/start/ScreenBounds.h"
#include "platform/Console.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);
    std::FILE* in = fmemopen(size ? copy.data() : nullptr, size ? size : 1, "r");
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!in || !out) std::abort();
    if (size == 0) std::fgetc(in);  // an empty stream

    const platform::ConsoleAnswer width = platform::askNumber("Enter width: ", in, out);
    const long afterFirst = std::ftell(in);
    const platform::ConsoleAnswer height = platform::askNumber("Enter height: ", in, out);
    std::fclose(in);
    std::fclose(out);

    // The first answer took one line at most: what it consumed ends with
    // the first newline, or is the whole input.
    const void* newline = size ? std::memchr(data, '\n', size) : nullptr;
    const long lineEnd = newline ? static_cast<const std::uint8_t*>(newline) - data + 1 : static_cast<long>(size);
    if (size && afterFirst != lineEnd) std::abort();

    std::freopen("/dev/null", "w", stdout);
    for (const app::DimensionBound bound : {app::DimensionBound{1280, "the screen's current mode"},
                                            app::DimensionBound{16384, "GL's largest viewport"},
                                            app::DimensionBound{800, "GL's largest viewport"}}) {
        for (const platform::ConsoleAnswer& answer : {width, height}) {
            const int value = app::resolveScreenDimension("width", answer.value, answer.endOfInput, 1280, bound);
            if (value < 1 || value > bound.maximum) std::abort();
        }
    }
    return 0;
}
