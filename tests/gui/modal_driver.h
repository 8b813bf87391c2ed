#pragma once
// Runs steps against the modal dialogs a function opens: each step gets the
// active modal widget in turn, once it is up.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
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
        if (!modal || modal == last_ || steps_.empty()) return;
        last_ = modal;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
        if (steps_.empty()) timer_.stop();
    }

    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// Records every message box and answers it with OK.
struct MessageLog {
    MessageLog() { setMessageHook(&MessageLog::record, this); }
    ~MessageLog() { setMessageHook(nullptr, nullptr); }
    static int record(const Message& m, void* self) {
        static_cast<MessageLog*>(self)->messages.push_back(m);
        return kAnswerOk;
    }
    std::vector<uint32_t> texts() const {
        std::vector<uint32_t> ids;
        for (const Message& m : messages) ids.push_back(m.textId);
        return ids;
    }
    std::vector<Message> messages;
};

}  // namespace dlu::test
