#pragma once

// Folders of the source tree that tests read fixtures from. Each test
// executable defines them in a small generated file, so that the test sources
// themselves compile the same in every checkout (and share a compiler cache).
namespace krov::testpaths {
const char* SourceDataDir();
const char* TestSourceDir();
}  // namespace krov::testpaths

#define KROV_SOURCE_DATA_DIR (::krov::testpaths::SourceDataDir())
#define KROV_TEST_SOURCE_DIR (::krov::testpaths::TestSourceDir())
