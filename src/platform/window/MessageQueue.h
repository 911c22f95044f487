#pragma once

#include "Message.h"

#include <deque>
#include <functional>

namespace platform {

// Posted messages and input, in the order they came.
class MessageQueue {
public:
    void post(const Message& message) { m_messages.push_back(message); }
    // The first message that matches, taken out when remove is set.
    bool take(Message& message, const std::function<bool(const Message&)>& matches, bool remove);
    // Drops every message for a window that is going away.
    void discard_for(Handle window);
    // Drops the keystrokes and characters that are waiting.
    void discard_keys();
    bool empty() const { return m_messages.empty(); }
    size_t size() const { return m_messages.size(); }

private:
    std::deque<Message> m_messages;
};

} // namespace platform
