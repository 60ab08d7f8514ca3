#pragma once

// KROV_SANITIZED: built with a sanitizer, which keeps the process's memory
// itself and runs its checks at exit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KROV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KROV_SANITIZED 1
#endif
#endif
