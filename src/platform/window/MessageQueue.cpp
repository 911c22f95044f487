/*
 * Searches and prunes the queue from the oldest message on; what stays keeps its order.
 */
#include "MessageQueue.h"

#include <algorithm>

namespace platform {

bool MessageQueue::take(Message& message, const std::function<bool(const Message&)>& matches, bool remove)
{
    auto found = std::find_if(m_messages.begin(), m_messages.end(), matches);
    if (found == m_messages.end())
        return false;
    // Copied before the erase invalidates the iterator; when nothing matches, the caller's message
    // is left untouched.
    message = *found;
    if (remove)
        m_messages.erase(found);
    return true;
}

void MessageQueue::discard_for(Handle window)
{
    std::erase_if(m_messages, [window](const Message& message) { return message.window == window; });
}

void MessageQueue::discard_keys()
{
    std::erase_if(m_messages, [](const Message& message) { return is_key_message(message.id); });
}

} // namespace platform
