#pragma once

#include "common/app/app_message_box.h"
#include "common/app/color_dialog.h"
#include "common/app/file_dialogs.h"
#include "common/app/folder_helpers.h"
#include "common/app/font_dialog.h"
#include "common/app/launcher.h"
#include "common/app/seam_guard.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Scripted stand-ins for the program's seams. Each installs itself for its lifetime, records
// every request, and answers from a queue the test fills in advance. A request with no answer
// left fails the test (and gets the "cancel" answer); answers still queued when the object goes
// out of scope fail the test too, so a confirmation that never came is noticed.

// What a failure says of a request nobody expected.
inline std::string describeRequest(const MessageBoxRequest& request) {
    return "\"" + request.text.toStdString() + "\"";
}
inline std::string describeRequest(const FileDialogRequest& request) {
    return "\"" + request.title.toStdString() + "\"";
}
inline std::string describeRequest(const FolderDialogRequest& request) {
    return "\"" + request.title.toStdString() + "\"";
}
inline std::string describeRequest(const ColorDialogRequest&) {
    return {};
}
inline std::string describeRequest(const FontDialogRequest&) {
    return {};
}
inline std::string describeRequest(const LaunchRequest& request) {
    return (request.program + QLatin1Char(' ') + request.arguments.join(QLatin1Char(' ')))
        .toStdString();
}
inline std::string describeRequest(const QUrl& url) {
    return url.toString().toStdString();
}

// The queue behind every scripted seam.
template <typename Request, typename Answer> class AnswerQueue {
public:
    AnswerQueue(const char* what, Answer unexpected)
        : what_(what), unexpected_(std::move(unexpected)) {}
    ~AnswerQueue() {
        if (used_ < answers_.size())
            ADD_FAILURE() << answers_.size() - used_ << " scripted " << what_
                          << " answer(s) never used";
    }
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    void push(Answer answer) { answers_.push_back(std::move(answer)); }

    Answer next(const Request& request) {
        requests.push_back(request);
        if (used_ == answers_.size()) {
            ADD_FAILURE() << "unexpected " << what_ << " " << describeRequest(request);
            return unexpected_;
        }
        return answers_[used_++];
    }

    std::vector<Request> requests;

private:
    std::string what_;
    Answer unexpected_;
    std::vector<Answer> answers_;
    std::size_t used_ = 0;
};

// Message boxes: each expected box names its text (exactly, "\r\n" and trailing blanks
// included) and the button that answers it.
class ScriptedMessageBoxes : public MessageBoxResponder {
public:
    ScriptedMessageBoxes& expect(const QString& text, int answer = MessageBoxResult::Ok) {
        queue_.push({text, answer});
        return *this;
    }
    int respond(const MessageBoxRequest& request) override {
        const Expected expected = queue_.next(request);
        if (!expected.text.isNull()) {
            EXPECT_EQ(request.text.toStdString(), expected.text.toStdString())
                << "message box text";
        }
        return expected.answer;
    }
    const std::vector<MessageBoxRequest>& requests() const { return queue_.requests; }

private:
    struct Expected {
        QString text;
        int answer;
    };
    AnswerQueue<MessageBoxRequest, Expected> queue_{"message box",
                                                    {QString(), MessageBoxResult::Cancel}};
    SeamGuard<setMessageBoxResponder> guard_{this};
};

class ScriptedFileDialogs : public FileDialogResponder {
public:
    // The chosen file, or nothing for Cancel.
    ScriptedFileDialogs& answer(std::optional<FileDialogAnswer> answer) {
        queue_.push(std::move(answer));
        return *this;
    }
    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) override {
        return queue_.next(request);
    }
    const std::vector<FileDialogRequest>& requests() const { return queue_.requests; }

private:
    AnswerQueue<FileDialogRequest, std::optional<FileDialogAnswer>> queue_{"file dialog",
                                                                           std::nullopt};
    SeamGuard<setFileDialogResponder> guard_{this};
};

class ScriptedFolderDialogs : public FolderDialogResponder {
public:
    ScriptedFolderDialogs& answer(std::optional<QString> folder) {
        queue_.push(std::move(folder));
        return *this;
    }
    std::optional<QString> chooseFolder(const FolderDialogRequest& request) override {
        return queue_.next(request);
    }
    const std::vector<FolderDialogRequest>& requests() const { return queue_.requests; }

private:
    AnswerQueue<FolderDialogRequest, std::optional<QString>> queue_{"folder dialog", std::nullopt};
    SeamGuard<setFolderDialogResponder> guard_{this};
};

class ScriptedColorDialogs : public ColorDialogResponder {
public:
    ScriptedColorDialogs& answer(ColorDialogAnswer answer) {
        queue_.push(std::move(answer));
        return *this;
    }
    ColorDialogAnswer chooseColor(const ColorDialogRequest& request) override {
        return queue_.next(request);
    }
    const std::vector<ColorDialogRequest>& requests() const { return queue_.requests; }

private:
    AnswerQueue<ColorDialogRequest, ColorDialogAnswer> queue_{"colour dialog", {}};
    SeamGuard<setColorDialogResponder> guard_{this};
};

class ScriptedFontDialogs : public FontDialogResponder {
public:
    ScriptedFontDialogs& answer(std::optional<QFont> font) {
        queue_.push(std::move(font));
        return *this;
    }
    std::optional<QFont> chooseFont(const FontDialogRequest& request) override {
        return queue_.next(request);
    }
    const std::vector<FontDialogRequest>& requests() const { return queue_.requests; }

private:
    AnswerQueue<FontDialogRequest, std::optional<QFont>> queue_{"font dialog", std::nullopt};
    SeamGuard<setFontDialogResponder> guard_{this};
};

// The launcher: records what would have been started or handed to the desktop and answers as
// scripted; nothing runs.
class ScriptedLauncher : public Launcher {
public:
    ScriptedLauncher& answerStart(LaunchOutcome outcome) {
        starts_.push(outcome);
        return *this;
    }
    ScriptedLauncher& answerOpen(bool opened) {
        opens_.push(opened);
        return *this;
    }
    LaunchOutcome startProgram(const LaunchRequest& request) override {
        return starts_.next(request);
    }
    bool openWithDesktop(const QUrl& url) override { return opens_.next(url); }

    const std::vector<LaunchRequest>& started() const { return starts_.requests; }
    const std::vector<QUrl>& opened() const { return opens_.requests; }

private:
    AnswerQueue<LaunchRequest, LaunchOutcome> starts_{"program start", {}};
    AnswerQueue<QUrl, bool> opens_{"desktop open", false};
    SeamGuard<setLauncher> guard_{this};
};

// Installed for the whole of a test process of the application: every seam answers as a user
// who cancels and fails the running test, so no test can open a real dialog or start a real
// program by accident. A test that means the real thing installs it for its scope:
//     SeamGuard<setMessageBoxResponder> realBox(nullptr);
void installUnexpectedSeams();
