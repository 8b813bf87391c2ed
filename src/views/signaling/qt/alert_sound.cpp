#include "views/signaling/qt/alert_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

#include "audio/alert_wave.h"

namespace dlu {

namespace {

// What the sound server holds ahead of what is heard: 150 ms of samples.
// The sound server's default of about two seconds would let a pattern start
// only once that much was queued; this little keeps the output's latency
// short and still rides out a busy moment of the machine.
constexpr int kBufferBytes = kAlertSampleRate * 150 / 1000;
constexpr char kSilence = static_cast<char>(0x80);

// The samples the sink pulls: the pattern while one plays, silence before
// and after it, without end. The stream to the sound server thus stays open
// while the dialog is, and a pattern sounds as soon as the silence queued
// before it has played.
class AlertStream : public QIODevice {
  public:
    void setSamples(QByteArray pcm) {
        pcm_ = std::move(pcm);
        position_ = 0;
    }
    void clearSamples() { setSamples({}); }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, pcm_.size() - position_);
        if (n > 0) {
            std::memcpy(data, pcm_.constData() + position_, static_cast<size_t>(n));
            position_ += n;
        }
        std::memset(data + std::max<qint64>(n, 0), kSilence, static_cast<size_t>(maxSize - std::max<qint64>(n, 0)));
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray pcm_;
    qint64 position_ = 0;
};

class DesktopSoundOutput : public AlertSoundOutput {
  public:
    ~DesktopSoundOutput() override {
        if (sink_) sink_->stop();
    }

    bool deviceExists() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void prepare() override {
        // A stream the server ended (it went away, or the device did) is
        // opened afresh.
        if (sink_ && sink_->error() != QAudio::NoError) {
            sink_->stop();
            sink_.reset();
        }
        if (sink_) return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        QAudioFormat format;
        format.setSampleRate(kAlertSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::UInt8);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(kBufferBytes);
        if (!stream_.isOpen()) stream_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        stream_.clearSamples();
        sink_->start(&stream_);
    }

    void play(const std::vector<uint8_t>& wave) override {
        if (wave.size() <= static_cast<size_t>(kWaveHeaderSize)) {
            stop();
            return;
        }
        prepare();
        if (!sink_) return;
        // The sink takes the samples after the header, in the header's format.
        stream_.setSamples(QByteArray(reinterpret_cast<const char*>(wave.data()) + kWaveHeaderSize,
                                      static_cast<qsizetype>(wave.size()) - kWaveHeaderSize));
    }

    void stop() override { stream_.clearSamples(); }

  private:
    AlertStream stream_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<AlertSoundOutput> makeDesktopSoundOutput() {
    return std::make_unique<DesktopSoundOutput>();
}

}  // namespace dlu
