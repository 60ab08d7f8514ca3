// The "qvconfig" text: key and value per line, then the typed settings.

#include "FuzzSupport.h"
#include "framework/QVConfigHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    krov::QVConfigData config;
    config.SetDataForDictionary(krov::QVConfigHandler::ParseConfigText(fuzzsupport::Text(data, size)));
    return 0;
}
