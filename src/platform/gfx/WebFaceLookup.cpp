#include "FaceLookup.h"

namespace platform {

// In the browser the face comes with the site, at a place of the web
// build's own; there is no fontconfig to ask, nor anything to wait for.
FaceLookup::FaceLookup(std::shared_future<FaceFiles> answer)
    : m_answer(std::move(answer))
{
}

FaceLookup FaceLookup::in_background(std::string)
{
    return when_needed();
}

FaceLookup FaceLookup::when_needed(std::string)
{
    std::promise<FaceFiles> answer;
    answer.set_value(FaceFiles { std::nullopt, FaceFile { WEB_BOLD_FACE, 0, "Liberation Sans" } });
    return FaceLookup(answer.get_future().share());
}

const FaceFiles& FaceLookup::faces() const
{
    return m_answer.get();
}

} // namespace platform
