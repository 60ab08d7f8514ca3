// The preference file "QVPF.dat". The first byte chooses the form of the
// rest: '0' the file's bytes as they stand, anything else its plain text,
// enciphered here, so that mutations reach the line reader.

#include <string>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TextCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzzsupport::Text(data + 1, size - 1);
    const std::string file = data[0] == '0' ? std::string(rest) : krov::TextCipher::Encrypt128(rest);
    fuzzsupport::RestartEngine();
    engine::WriteFile(fuzzsupport::UserDataDir() + "/QVPF.dat", file);
    using krov::QVPlayerPrefs;
    QVPlayerPrefs::GetString("AgreeTerms");
    QVPlayerPrefs::GetInt("n", 7);
    QVPlayerPrefs::GetBool("flag");
    QVPlayerPrefs::GetFloat("ratio");
    QVPlayerPrefs::GetList("list");
    QVPlayerPrefs::GetListByUINT64("list");
    QVPlayerPrefs::SetString("written", "back");
    QVPlayerPrefs::Flush();
    return 0;
}
