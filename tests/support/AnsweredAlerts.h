#pragma once

#include "platform/Api.h"
#include "platform/Desktop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "services/Services.h"
#include "support/Shots.h"

#include <memory>
#include <string>
#include <vector>

// A pretend desktop for a test that calls a procedure of the program which
// may show an alert: each alert's text is kept and the alert is closed with
// Enter, as a user would.
class AnsweredAlerts {
public:
    AnsweredAlerts()
        : m_platform(std::make_unique<platform::Desktop>(std::make_unique<platform::HeadlessBackend>()))
    {
        platform::headless_backend().set_idle_hook([this] { answer(); });
        UI_STARTSERVICES();
    }

    // The alerts' texts, lines ended by CR LF, in the order they came.
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    void answer()
    {
        platform::Handle box = platform::active_window();
        if (box != 0 && box != m_answered) {
            m_answered = box;
            std::string text;
            for (platform::Handle child : platform::get_children(box))
                if (platform::GetDlgCtrlID(child) == 0)
                    text += platform::get_window_text(child);
            m_texts.push_back(text);
        }
        platform::headless_backend().press_key(platform::key::ENTER);
    }

    std::unique_ptr<platform::Desktop> m_platform;
    platform::Handle m_answered = 0;
    std::vector<std::string> m_texts;
};
