/* Export macro of the platform stand-ins (libkqplat): every operation the
 * library or a host calls is declared with it. Kept apart from the
 * library's own export rules so that the stand-ins could be swapped for the
 * real platform without touching the library's headers. */
#ifndef KQ_PLATFORM_API_H
#define KQ_PLATFORM_API_H

#if defined(_WIN32)
#define KQPLAT_API __declspec(dllexport)
#else
#define KQPLAT_API __attribute__((visibility("default")))
#endif

#endif
