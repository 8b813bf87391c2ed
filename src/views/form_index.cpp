/*
 * Lists every registered window as a pair of its opening command and its form. The list's order
 * matters to its readers: the printout orders windows by their index here, and the item-to-input
 * and item-to-label maps keep the first form that names an item, so an earlier row wins when two
 * forms share an item.
 */
#include "views/form_index.h"

#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/service/service_forms.h"
#include "views/settings/key_assignment_view.h"
#include "views/settings/opt_features_view.h"
#include "views/settings/embedded_message_view.h"
#include "views/settings/scan_info_view.h"
#include "views/signaling/signaling_views.h"
#include "views/signaling/five_tone_encode_view.h"
#include "views/signaling/five_tone_system_view.h"
#include "views/signaling/operator_tone_view.h"
#include "views/signaling/torvane_tone_view.h"
#include "views/signaling/two_tone_view.h"
#include "views/signaling/alert_tone_view.h"

namespace dlu {

std::span<const FormRegistration> registeredForms() {
    // Static storage keeps the array alive after return, so the span handed out never dangles.
    static const FormRegistration rows[] = {
        {kCmdChannelInfo, &kChannelInfoForm},
        {kCmdOpenChannelEdit, &kChannelEditForm},
        {kCmdAdvancedSettings, &kAdvancedSettingsForm},
        {kCmdTestFrequency, &kTestFrequencyForm},
        {kCmdExtendedFunction, &kExtendedFunctionForm},
        {kCmdEmergency, &kEmergencyForm},
        {kCmdOptionalFeatures, &kOptFeaturesForm},
        {kCmdKeyAssignment, &kKeyAssignmentForm},
        {kCmdScanInformation, &kScanInfoForm},
        {kCmdEmbeddedMessage, &kEmbeddedMessageForm},
        {kCmdEmbeddedMessagePassword, &kEmbeddedMessagePasswordForm},
        {kCmdDtmf, &kDtmfForm},
        {kCmdSendral, &kSendralForm},
        {kCmdMdc1200, &kMdc1200Form},
        {kCmdFiveToneSystem, &kFiveToneSystemForm},
        {kCmdFiveToneEncode, &kFiveToneEncodeForm},
        {kCmdDecodeCodeConfig, &kDecodeCodeConfigForm},
        {kCmdTorvaneTone, &kTorvaneToneForm},
        {kCmdOperatorTone, &kOperatorToneForm},
        {kCmdTwoTone, &kTwoToneForm},
        {kCmdSpecialAlertTone, &kSpecialAlertToneForm},
    };
    return rows;
}

}  // namespace dlu
