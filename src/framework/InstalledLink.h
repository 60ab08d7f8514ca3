#pragma once

#include <memory>

namespace krov {

// The one implementation of an interface that a lower area declares and a
// higher area provides, installed by the application once at start:
//
//   class SignInStory : public InstalledLink<SignInStory> { ... };
//   SignInStory::Install(std::make_shared<StoryOfSignIn>());
template <class Interface>
class InstalledLink {
public:
    virtual ~InstalledLink() = default;

    // None until the application installs one.
    static Interface* Installed() { return slot().get(); }
    static void Install(std::shared_ptr<Interface> implementation) { slot() = std::move(implementation); }

private:
    static std::shared_ptr<Interface>& slot() {
        static std::shared_ptr<Interface> implementation;
        return implementation;
    }
};

}  // namespace krov
