#include "views/signaling/qt/alert_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "audio/alert_wave.h"

namespace dlu {

namespace {

class DesktopSoundOutput : public AlertSoundOutput {
  public:
    ~DesktopSoundOutput() override { stop(); }

    bool deviceExists() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(const std::vector<uint8_t>& wave) override {
        stop();
        if (wave.size() <= static_cast<size_t>(kWaveHeaderSize)) return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        QAudioFormat format;
        format.setSampleRate(kAlertSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::UInt8);
        // The sink takes the samples after the header, in the header's format.
        pcm_ = QByteArray(reinterpret_cast<const char*>(wave.data()) + kWaveHeaderSize,
                          static_cast<qsizetype>(wave.size()) - kWaveHeaderSize);
        buffer_.setData(pcm_);
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->start(&buffer_);
    }

    void stop() override {
        if (sink_) {
            sink_->reset();
            sink_->stop();
            sink_.reset();
        }
        buffer_.close();
    }

  private:
    QByteArray pcm_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<AlertSoundOutput> makeDesktopSoundOutput() {
    return std::make_unique<DesktopSoundOutput>();
}

}  // namespace dlu
