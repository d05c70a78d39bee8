#pragma once

#include "common/app/app_message_box.h"
#include "common/app/seam_guard.h"

#include <vector>

// Answers every message box for the life of the object with a fixed button and records the
// requests, so a test can check texts, captions and flags without a modal window.
class MessageBoxRecorder : public MessageBoxResponder {
public:
    explicit MessageBoxRecorder(int answer = MessageBoxResult::Ok) : answer_(answer) {}

    int respond(const MessageBoxRequest& request) override {
        requests.push_back(request);
        return answer_;
    }

    std::vector<MessageBoxRequest> requests;

private:
    int answer_;
    SeamGuard<setMessageBoxResponder> guard_{this};
};
