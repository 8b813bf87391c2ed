#include "views/form_index.h"

#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/signaling/five_tone_encode_view.h"
#include "views/signaling/five_tone_system_view.h"
#include "views/signaling/operator_tone_view.h"
#include "views/signaling/torvane_tone_view.h"
#include "views/signaling/two_tone_view.h"

namespace dlu {

std::span<const FormRegistration> registeredForms() {
    static const FormRegistration rows[] = {
        {kCmdChannelInfo, &kChannelInfoForm},
        {kCmdOpenChannelEdit, &kChannelEditForm},
        {kCmdFiveToneSystem, &kFiveToneSystemForm},
        {kCmdFiveToneEncode, &kFiveToneEncodeForm},
        {kCmdDecodeCodeConfig, &kDecodeCodeConfigForm},
        {kCmdTorvaneTone, &kTorvaneToneForm},
        {kCmdOperatorTone, &kOperatorToneForm},
        {kCmdTwoTone, &kTwoToneForm},
    };
    return rows;
}

}  // namespace dlu
