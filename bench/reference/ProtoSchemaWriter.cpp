// Writes the records the codec benchmark compares as a proto2 file, read
// from their own field tables, so that protoc can generate the reference
// codec of exactly the same fields. Enumerations are int32 fields, as they
// travel; records are named after their C++ types (Protocol::User is
// krovbench.Protocol_User).
#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace {

namespace proto = krov::proto;

// "Protocol::Response::MatchingAck" is named Protocol_Response_MatchingAck.
template <class M>
std::string ProtoName() {
    // With a null buffer the demangler allocates the result with malloc, hence the free below. On
    // failure it returns null, and the name stays empty.
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(M).name(), nullptr, nullptr, &status);
    std::string name;
    // Letters and digits are kept and "::" becomes one underscore, the extra step passing its
    // second colon. Anything else is dropped, an underscore inside an identifier included.
    for (const char* c = readable; c && *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (*c == ':' && c[1] == ':')
            name += '_', ++c;
    std::free(readable);
    return name;
}

// Left undefined, so a field kind without a specialisation fails to compile instead of getting a
// wrong type.
template <class Kind>
struct KindText;
template <>
struct KindText<proto::Int32> { static std::string Get() { return "int32"; } };
template <>
struct KindText<proto::Int64> { static std::string Get() { return "int64"; } };
template <>
struct KindText<proto::UInt32> { static std::string Get() { return "uint32"; } };
template <>
struct KindText<proto::UInt64> { static std::string Get() { return "uint64"; } };
template <>
struct KindText<proto::Bool> { static std::string Get() { return "bool"; } };
template <>
struct KindText<proto::Float> { static std::string Get() { return "float"; } };
template <>
struct KindText<proto::String> { static std::string Get() { return "string"; } };
template <class E>
struct KindText<proto::Enum<E>> { static std::string Get() { return "int32"; } };
template <class M>
struct KindText<proto::Message<M>> { static std::string Get() { return ProtoName<M>(); } };

// Declared ahead because WriteField and WriteRecord call each other.
template <class M>
void WriteRecord(std::ostream& out, std::set<std::string>& written);

template <class F>
void WriteField(std::ostream& fields, std::ostream& out, std::set<std::string>& written) {
    using Kind = typename F::Kind;
    // A nested record goes straight to out, while the line that refers to it goes to fields.
    if constexpr (requires { typename Kind::Value; } && !Kind::kScalar && !std::is_same_v<Kind, proto::String>)
        WriteRecord<typename Kind::Value>(out, written);
    const char* label = std::is_same_v<typename F::Label, proto::Repeated> ? "repeated" : "optional";
    // Fields are named after their numbers: a single Int32 field numbered 3 gives "optional int32
    // f3 = 3;".
    fields << "  " << label << " " << KindText<Kind>::Get() << " f" << F::number << " = " << F::number << ";\n";
}

template <class M>
void WriteRecord(std::ostream& out, std::set<std::string>& written) {
    const std::string name = ProtoName<M>();
    // The name is entered before the fields are walked, so a record that contains itself ends here
    // instead of recursing forever, and one used in several places is defined once.
    if (!written.insert(name).second) return;
    // Buffered because nested records are written to out during the walk; written directly, this
    // record's lines would be mixed with theirs.
    std::ostringstream fields;
    // Calls WriteField for each entry of the field tuple, in table order; only the entry's type is
    // used.
    std::apply([&](const auto&... field) { (WriteField<std::decay_t<decltype(field)>>(fields, out, written), ...); },
               M::Fields());
    out << "message " << name << " {\n" << fields.str() << "}\n";
}

}  // namespace

int main() {
    // Shared by all the calls below, so a record reached from several of them is still written
    // once.
    std::set<std::string> written;
    std::cout << "syntax = \"proto2\";\npackage krovbench;\noption optimize_for = SPEED;\n";
    WriteRecord<Protocol::User>(std::cout, written);
    WriteRecord<Protocol::BattleRoundScore>(std::cout, written);
    WriteRecord<Protocol::Response>(std::cout, written);
    WriteRecord<Replay::ReplayBattle>(std::cout, written);
    return EXIT_SUCCESS;
}
