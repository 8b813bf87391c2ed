#pragma once
// The Alert Test dialog (template 198): plays one of the eight alert
// patterns through the desktop's sound output, as often as its repeat count
// says, so the dealer hears it before writing it to the radio. Playback
// works on a copy of the pattern taken when Play is pressed; the repeat
// timer and the sound stop when Stop is pressed and when the dialog goes.
// Without a sound output the dialog says so and offers the pattern as a
// wave file instead.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "audio/alert_repetition.h"
#include "views/signaling/qt/alert_sound.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace dlu {

class CRadioData;

constexpr int kAlertTestPatternList = 1138;
constexpr int kAlertTestPlay = 1449;
constexpr int kAlertTestStop = 1643;
constexpr int kAlertTestHelp = 67844;

class CAlertTestDialog : public QDialog {
    Q_OBJECT
  public:
    CAlertTestDialog(CRadioData& data, int pattern, AlertSoundOutput& output,
                     QWidget* parent = nullptr);
    ~CAlertTestDialog() override;

    // The window's 0x8008: show the pattern being tested.
    std::function<void(int pattern)> showPattern;
    std::function<void(int context)> showHelp;

    void play();
    void stopPlayback();
    // The repeat timer (12) expired.
    void repeatTimerExpired();
    // Writes the selected pattern as a wave file (the choice without sound).
    bool saveWave(const QString& path);

    bool playing() const { return repetition_.has_value(); }
    int repetition() const { return repetition_ ? repetition_->counter() : 0; }
    int timerInterval() const;
    bool timerActive() const;
    int selectedPattern() const;
    QComboBox* patternList() const { return list_; }
    QPushButton* playButton() const { return play_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* noSoundNotice() const { return notice_; }
    // "Playing…" beside Stop while the pattern plays.
    QLabel* playingNote() const { return playing_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

  private:
    void restoreButtons();
    void askSaveWave();

    CRadioData& data_;
    AlertSoundOutput& output_;
    bool hasDevice_ = false;
    std::optional<AlertRepetition> repetition_;
    std::vector<uint8_t> wave_;  // the copy being played
    QTimer* timer_;
    QComboBox* list_;
    QPushButton* play_;
    QPushButton* stop_;
    QPushButton* save_;
    QPushButton* close_;
    QLabel* notice_;
    QLabel* playing_;
};

// Runs the dialog modally over `parent` with the desktop's sound output.
void runAlertTestDialog(QWidget* parent, CRadioData& data, int pattern,
                        std::function<void(int)> showPattern, std::function<void(int)> showHelp);

}  // namespace dlu
