#pragma once

#include <future>
#include <optional>
#include <string>

namespace platform {

// The family that stands in when neither Liberation Sans nor Arimo is there.
inline constexpr const char* STAND_IN_FAMILY = "DejaVu Sans";

// Where the web build's bold face lies among the files that come with its site.
inline constexpr const char* WEB_BOLD_FACE = "/fonts/LiberationSans-Bold.ttf";

// Where Debian's fonts-liberation2 puts the bold face, which is every font
// the program draws with.
inline constexpr const char* PACKAGED_BOLD_FACE = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// One installed face: the file, its index within it, and the family it was
// found under.
struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Where the program's two faces, upright regular and bold, lie. Liberation
// Sans (or Arimo, the same design) is taken only when fontconfig lists that
// family, so that a user's aliases and preferences change nothing; DejaVu
// Sans stands in without either.
struct FaceFiles {
    std::optional<FaceFile> regular;
    std::optional<FaceFile> bold;

    const std::optional<FaceFile>& of(bool is_bold) const { return is_bold ? bold : regular; }
};

// fontconfig's answer, asked once, and before it the packaged bold face,
// found without asking. Reading fontconfig's configuration and caches takes
// about as long as opening the display, and far longer while its cache is
// missing or being rebuilt (every installed face is opened then), so a
// start that finds the packaged face never asks it: the bold face is the
// one fontconfig would name, and only a regular face, which the program
// never draws with, needs fontconfig. Without the packaged face the program
// starts the lookup on a thread of its own before the display opens;
// anything else asks when the first font is needed. fontconfig's
// configuration is let go as soon as the answer is known: nothing needs it
// after.
class FaceLookup {
public:
    // fontconfig_file names a configuration to read in place of the
    // process's own, for tests; empty means the usual one. A configuration
    // of a test's own stands for all that is installed, so the packaged face
    // is not looked for beside it. A lookup in the background ends by
    // letting go of all fontconfig holds, and so must not overlap another.
    static FaceLookup in_background(std::string fontconfig_file = {});
    static FaceLookup when_needed(std::string fontconfig_file = {});

    // The face to try before fontconfig's answer: the packaged bold face
    // when it is installed. Whoever loads it checks that it is that face.
    const std::optional<FaceFile>& packaged(bool is_bold) const { return m_packaged.of(is_bold); }

    // Waits for fontconfig's answer, or asks for it, when it is still to come.
    const FaceFiles& faces() const;

private:
    explicit FaceLookup(std::shared_future<FaceFiles> answer);

    std::shared_future<FaceFiles> m_answer;
    FaceFiles m_packaged;
};

} // namespace platform
