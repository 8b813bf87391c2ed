#pragma once
// Runs steps against the modal dialogs a function opens: each step gets the
// active modal widget in turn, once it is up.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/qt/message_box.h"

namespace dlu::test {

class ModalDriver {
  public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalDriver(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(0);
    }
    bool finished() const { return steps_.empty(); }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (steps_.empty() || modal == last_) {
            // A dialog that no step closes would hang the test: after a
            // while without progress it is closed, and the test fails on
            // what it finds instead.
            if (++idlePolls_ > kPatience)
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        idlePolls_ = 0;
        last_ = modal;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }

    static constexpr int kPatience = 1000;
    int idlePolls_ = 0;

    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// Records every message box and answers it with OK.
struct MessageLog {
    MessageLog() { setMessageHook(&MessageLog::record, this); }
    ~MessageLog() { setMessageHook(nullptr, nullptr); }
    static int record(const Message& m, void* self) {
        auto* log = static_cast<MessageLog*>(self);
        log->messages.push_back(m);
        auto it = log->answers.find(m.textId);
        return it == log->answers.end() ? kAnswerOk : it->second;
    }
    std::map<uint32_t, int> answers;  // by text ID; OK for the others
    std::vector<uint32_t> texts() const {
        std::vector<uint32_t> ids;
        for (const Message& m : messages) ids.push_back(m.textId);
        return ids;
    }
    std::vector<Message> messages;
};

}  // namespace dlu::test
