/*
 * A prompt handler that stands in for the real one while the object lives, recording each request
 * and answering from queues the test fills beforehand. Message requests take the front of answers
 * and get Ok once it is empty. Open and save requests share one queue, fileAnswers, and get a
 * cancel once it is empty.
 */
#pragma once
// A prompt handler for tests: records every request and answers from a script.

#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/Prompts.h"

namespace vx::test {

class ScriptedPrompts : public Prompts::Handler {
public:
    // Installs this object and keeps the handler it replaced for the destructor, so handlers must
    // be destroyed in the reverse order they were made.
    ScriptedPrompts() : m_previous(Prompts::setHandler(this)) {}
    ~ScriptedPrompts() override { Prompts::setHandler(m_previous); }
    // Copying is deleted because the installed handler is this very object's address.
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    std::deque<Prompts::Answer> answers;             // default: Ok
    std::deque<std::optional<QString>> fileAnswers;  // default: cancelled
    std::vector<Prompts::MessageRequest> messages;
    std::vector<Prompts::FileRequest> fileRequests;

    Prompts::Answer message(QWidget*, const Prompts::MessageRequest& request) override
    {
        // The request is recorded before any answer is taken, so a test can count requests even
        // after the script runs out.
        messages.push_back(request);
        if (answers.empty())
            return Prompts::Answer::Ok;
        const Prompts::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFile(QWidget*, const Prompts::FileRequest& request) override { return file(request); }
    std::optional<QString> saveFile(QWidget*, const Prompts::FileRequest& request) override { return file(request); }

private:
    // Open and save both come here, so they use one queue in call order; a queued nullopt scripts
    // a cancel.
    std::optional<QString> file(const Prompts::FileRequest& request)
    {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return std::nullopt;
        // Taken apart, so the optimiser sees which answer is engaged.
        const bool cancelled = !fileAnswers.front().has_value();
        QString answer = cancelled ? QString() : std::move(*fileAnswers.front());
        fileAnswers.pop_front();
        if (cancelled)
            return std::nullopt;
        return answer;
    }

    Prompts::Handler* m_previous;
};

} // namespace vx::test
