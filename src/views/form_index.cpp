#include "views/form_index.h"

#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/settings/embedded_message_view.h"
#include "views/signaling/alert_tone_view.h"

namespace dlu {

std::span<const FormRegistration> registeredForms() {
    static const FormRegistration rows[] = {
        {kCmdChannelInfo, &kChannelInfoForm},
        {kCmdOpenChannelEdit, &kChannelEditForm},
        {kCmdEmbeddedMessage, &kEmbeddedMessageForm},
        {kCmdEmbeddedMessagePassword, &kEmbeddedMessagePasswordForm},
        {kCmdSpecialAlertTone, &kSpecialAlertToneForm},
    };
    return rows;
}

}  // namespace dlu
