#include "views/form_index.h"

#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/signaling/signaling_views.h"

namespace dlu {

std::span<const FormRegistration> registeredForms() {
    static const FormRegistration rows[] = {
        {kCmdChannelInfo, &kChannelInfoForm},
        {kCmdOpenChannelEdit, &kChannelEditForm},
        {kCmdDtmf, &kDtmfForm},
        {kCmdSendral, &kSendralForm},
        {kCmdMdc1200, &kMdc1200Form},
    };
    return rows;
}

}  // namespace dlu
