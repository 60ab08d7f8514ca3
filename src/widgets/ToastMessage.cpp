#include "widgets/ToastMessage.h"

#include "framework/EngineBinding.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
std::vector<ToastMessage::Request>& Requests() {
    static EngineBinding binding;
    static std::vector<ToastMessage::Request> requests;
    if (binding.Rebind()) requests.clear();
    return requests;
}
}  // namespace

void ToastMessage::SetMessage(const std::string& message, float time, float delay) {
    Requests().push_back({message, time, delay});
}

const std::vector<ToastMessage::Request>& ToastMessage::requests() { return Requests(); }

void ToastMessage::InstallFrameworkService() { UpperServices::Get().showToast = &ToastMessage::SetMessage; }

}  // namespace krov
