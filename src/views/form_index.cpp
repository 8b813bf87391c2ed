#include "views/form_index.h"

#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/service/service_forms.h"
#include "views/settings/embedded_message_view.h"

namespace dlu {

std::span<const FormRegistration> registeredForms() {
    static const FormRegistration rows[] = {
        {kCmdChannelInfo, &kChannelInfoForm},
        {kCmdOpenChannelEdit, &kChannelEditForm},
        {kCmdAdvancedSettings, &kAdvancedSettingsForm},
        {kCmdTestFrequency, &kTestFrequencyForm},
        {kCmdExtendedFunction, &kExtendedFunctionForm},
        {kCmdEmergency, &kEmergencyForm},
        {kCmdEmbeddedMessage, &kEmbeddedMessageForm},
        {kCmdEmbeddedMessagePassword, &kEmbeddedMessagePasswordForm},
    };
    return rows;
}

}  // namespace dlu
