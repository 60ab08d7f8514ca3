#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Whether the client can run with the link left empty: the start stops on an
// empty required link, naming it; the code around an optional one copes.
enum class LinkNeed { kOptional, kRequired };

// A link's name, spelt as a template argument: InstalledLink<SignInStory, "SignInStory", ...>.
template <size_t N>
struct LinkName {
    // Implicit, so that a string literal names the link.
    constexpr LinkName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
    char text[N];
};

// One link as the registry knows it.
struct RegisteredLink {
    std::string_view name;
    LinkNeed need;
    bool (*installed)();
    void (*empty)();
};

// Every link of the program. A link registers itself before main when code
// that uses it is linked in, installed or not, so that the start can walk
// them all. The running engine owns what is installed in them: a new engine
// starts with every link empty, and its end empties them again.
class LinkRegistry {
public:
    // In name order.
    static std::vector<RegisteredLink> All();
    // None when no link of that name is registered.
    static const RegisteredLink* Find(std::string_view name);
    static bool Add(RegisteredLink link);
    static void EmptyAll();
};

// The one implementation of an interface that a lower area declares and a
// higher area provides, installed by the application at start:
//
//   class SignInStory : public engine::RequiredLink<SignInStory, "SignInStory"> { ... };
//   SignInStory::Install(std::make_shared<StoryOfSignIn>());
template <class Interface, LinkName name, LinkNeed need>
class InstalledLink {
public:
    virtual ~InstalledLink() = default;

    // None until the application installs one.
    static Interface* Installed() {
        static_cast<void>(registered);
        return slot().get();
    }
    static void Install(std::shared_ptr<Interface> implementation) {
        static_cast<void>(registered);
        slot() = std::move(implementation);
    }

private:
    static std::shared_ptr<Interface>& slot() {
        static std::shared_ptr<Interface> implementation;
        return implementation;
    }
    static bool IsInstalled() { return slot() != nullptr; }
    static void Empty() { slot().reset(); }
    static inline const bool registered = LinkRegistry::Add({name.view(), need, &IsInstalled, &Empty});
};

template <class Interface, LinkName name>
using RequiredLink = InstalledLink<Interface, name, LinkNeed::kRequired>;
template <class Interface, LinkName name>
using OptionalLink = InstalledLink<Interface, name, LinkNeed::kOptional>;

template <class Signature, LinkName name, LinkNeed need>
class FunctionLink;

// A link that is one function, a maker or a hook:
//
//   using Maker = engine::RequiredFunctionLink<std::unique_ptr<Speech>(int row), "Speech::Maker">;
//   Maker::Install([](int row) { return std::make_unique<StorySpeech>(row); });
//   std::unique_ptr<Speech> speech = Maker::Call(row);
template <class Result, class... Args, LinkName name, LinkNeed need>
class FunctionLink<Result(Args...), name, need> {
public:
    using Function = std::function<Result(Args...)>;

    static bool Installed() {
        static_cast<void>(registered);
        return static_cast<bool>(slot());
    }
    static void Install(Function function) {
        static_cast<void>(registered);
        slot() = std::move(function);
    }
    // The installed function's answer; with none installed, nothing is done
    // and the answer is empty.
    static Result Call(Args... args) {
        if (!Installed()) return Result();
        return slot()(std::forward<Args>(args)...);
    }

private:
    static Function& slot() {
        static Function function;
        return function;
    }
    static void Empty() { slot() = nullptr; }
    static inline const bool registered = LinkRegistry::Add({name.view(), need, &Installed, &Empty});
};

template <class Signature, LinkName name>
using RequiredFunctionLink = FunctionLink<Signature, name, LinkNeed::kRequired>;
template <class Signature, LinkName name>
using OptionalFunctionLink = FunctionLink<Signature, name, LinkNeed::kOptional>;

}  // namespace engine
