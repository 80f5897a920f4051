/*
 * Holds the state the analyses share, the block behind gPhnWrk and the node chain headed by
 * gArena, and releases it. Each release clears the pointers it frees, so a repeated call finds
 * nothing left to free.
 */
#include "KQglbAnaWrk.h"

#include "rtsup.h"

namespace kq {

phnWrk* gPhnWrk = nullptr;
wrkArena gArena = {0, 0, nullptr, nullptr};

void anaWrkBufFree(phnWrk* w) {
    if (!w) return;
    RsMemFree(w->wbNrmA);
    RsMemFree(w->wbIdxA);
    RsMemFree(w->wbTriA);
    RsMemFree(w->wbVtxA);
    RsMemFree(w->wbFlgA);
    RsMemFree(w->wbWrkA);
    *w = phnWrk{};
}

void anaBlockFree() {
    if (!gPhnWrk) return;
    anaWrkBufFree(gPhnWrk);
    RsMemFree(gPhnWrk);
    gPhnWrk = nullptr;
}

void anaArenaFreeChain() {
    wrkArena* n = gArena.blkNext;
    while (n) {
        // Read before n is freed, since the link lies in n itself.
        wrkArena* next = n->blkNext;
        RsMemFree(n->blkData);
        RsMemFree(n);
        n = next;
    }
    gArena.blkNext = nullptr;
}

void anaArenaFreeAll() {
    anaArenaFreeChain();
    RsMemFree(gArena.blkData);
    gArena = wrkArena{0, 0, nullptr, nullptr};
}

}  // namespace kq
