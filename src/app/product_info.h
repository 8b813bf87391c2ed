#pragma once
// The Product Information dialog's lists and its decision on OK: keep the
// settings, clear the channel memory, or rebuild the image from defaults.
// The dialog shows the lists and asks the question this object names.

#include <cstdint>
#include <string>
#include <vector>

#include "model/radio_data.h"
#include "model/signaling_change.h"

namespace dlu {

constexpr uint32_t kProductInfoCaption = 10009001;
constexpr uint32_t kProductModelLabel = 10001034;
constexpr uint32_t kProductFrequencyLabel = 10001035;
constexpr uint32_t kProductSignalingLabel = 10009004;
constexpr uint32_t kTextSendral = 10021001;
constexpr uint32_t kTextFiveTone = 10028001;
constexpr uint32_t kTextRebuildImage = 10008007;
constexpr uint32_t kTextClearChannels = 10008017;

class ProductInfo {
  public:
    struct BandItem {
        std::string name;  // band name, with the locale's decimal separator
        int bandCode;
    };
    struct SignalingItem {
        uint32_t textId;  // 0 for the literal "MDC-1200"
        std::string literal;
        int option;  // 0 Sendral, 2 MDC-1200, 3 5-tone
    };

    // What OK does.
    enum class Action { None, SetIdentity, ClearChannels, Rebuild };
    struct Plan {
        Action action = Action::None;
        uint32_t question = 0;  // 0: no question; else asked with OK/Cancel, Cancel default
        Identity identity{};    // the identity the action applies
        int signalingOption = 0;
    };

    // Fills the lists from the image; a signaling option the lists do not
    // know is set to 0 in the image.
    ProductInfo(CRadioData& data, char decimalSeparator = '.');

    const std::vector<std::string>& modelNames() const { return names_; }
    const std::vector<BandItem>& bands() const { return bands_; }
    const std::vector<SignalingItem>& signalings() const { return signalings_; }
    int selectedName() const { return name_; }
    int selectedBand() const { return band_; }
    int selectedSignaling() const { return signaling_; }
    int currentSignalingOption() const { return data_.signalingOption(); }

    // A new model name refills the frequency and signaling lists.
    void selectName(int index);
    void selectBand(int index);
    void selectSignaling(int index);

    Plan plan() const;
    // Carries the plan out (after OK to its question, if any).
    void apply(const Plan& plan);
    // The settings a kept image loses or changes when the plan changes the
    // signaling option (empty when it does not, or rebuilds the image).
    std::vector<SettingChange> signalingChanges(const Plan& plan) const;

  private:
    int selectedRow() const;
    void fillLists(int bandCode, int option);

    CRadioData& data_;
    char separator_;
    std::vector<std::string> names_;
    std::vector<BandItem> bands_;
    std::vector<SignalingItem> signalings_;
    int name_ = 0, band_ = 0, signaling_ = 0;
    int initialRow_ = -1;
};

}  // namespace dlu
