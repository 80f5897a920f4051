// Trace frame, debug output and error lines shared by every traced
// function of the library.
#ifndef KQGLB_INTERNAL_TRC_H
#define KQGLB_INTERNAL_TRC_H

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "rtsup.h"

namespace kq {

// True when debug output is on for the current call: the main switch is 1
// and the current frame's level is at least 1. Tested before every line.
inline bool dbgOn() {
    if (RsDbgOnFlg != 1) return false;
    const RsTrcFrm* f = RsTrcCurFrm();
    return f && f->level >= 1;
}

// The framed call: pushes a frame on construction, pops it on destruction,
// so every return path leaves the context as it found it.
class Frame {
public:
    explicit Frame(const RsTrcDsc& dsc) : ctx_(RsTrcCtxGet()) {
        frm_.prev = ctx_->cur;
        frm_.dsc = &dsc;
        frm_.level = dsc.trcno <= RS_TRC_MAXNO ? RsTrcLvlTbl[dsc.trcno] : 0;
        ctx_->depth++;
        ctx_->cur = &frm_;
        if (frm_.level != 0) RsTrcEnter(&dsc);
    }
    ~Frame() {
        if (frm_.level > 0) RsTrcLeave(1, frm_.dsc->name, frm_.dsc->trcno);
        ctx_->depth--;
        ctx_->cur = frm_.prev;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Dumps the status under its label while tracing and hands it back.
    int32_t ret(int32_t sts, const char* label = "stat =") const {
        if (dbgOn()) RsDbgDump(label, "%d", &sts, 1, 1);
        return sts;
    }

private:
    RsTrcCtx* ctx_;
    RsTrcFrm frm_{};
};

// One formatted trace line, while tracing. The text is bounded: titles
// come from the host and must not overrun the line buffer.
inline void dbgLineOut(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline void dbgLineOut(const char* fmt, ...) {
    if (!dbgOn()) return;
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    RsDbgLine(buf);
}
#if defined(__GNUC__) && !defined(__clang__)
// Inner loops of the boundary insertion carry trace lines that are off in
// production: the switch is tested in place, so a line that is not
// written costs no call, no argument spill and no line buffer.
__attribute__((always_inline, format(printf, 1, 2))) inline void dbgLine(const char* fmt, ...) {
    if (dbgOn()) dbgLineOut(fmt, __builtin_va_arg_pack());
}
#else
#define dbgLine dbgLineOut
#endif

inline void dumpI(const char* label, int32_t v) {
    if (dbgOn()) RsDbgDump(label, "%d", &v, 1, 1);
}
inline void dumpI(const char* label, const int32_t* v, int32_t n, int32_t perline = 1,
                  const char* fmt = "%d") {
    if (dbgOn()) RsDbgDump(label, fmt, v, n, perline);
}
inline void dumpD(const char* label, double v, const char* fmt = "%f") {
    if (dbgOn()) RsDbgDump(label, fmt, &v, 1, 1);
}
inline void dumpD(const char* label, const double* v, int32_t n, int32_t perline = 1,
                  const char* fmt = "%f") {
    if (dbgOn()) RsDbgDump(label, fmt, v, n, perline);
}

// The error report: one line on standard output in the caller's format,
// then the walk-back record; hands the status back.
inline int32_t fail(int32_t sts, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
inline int32_t fail(int32_t sts, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vprintf(fmt, ap);
    va_end(ap);
    std::fflush(stdout);
    RsTrcErrSts(sts);
    return sts;
}

}  // namespace kq

#endif
