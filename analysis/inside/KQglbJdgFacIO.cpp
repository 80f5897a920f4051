#include "KQglbAna.h"
#include "KQglbOutEdg.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {74560, "KQglbJdgFacIO"};

constexpr int32_t kOutside = 0, kInside = 1;
// onLnFlg and onLnPos.
enum { ON_UNDECIDED = -1, ON_BOUNDARY = 1, ON_WHOLE_LOOP = 2 };
enum { POS_LEFT = 1, POS_RIGHT = 2 };

struct Walk {
    const mdlBpt* b;
    int32_t n;
    double px, py;
    int32_t crsNum = 0;
    int32_t onLnFlg = ON_UNDECIDED;
    int32_t onLnPos = 0;
    int32_t svflg = 0;
    int32_t svNo = -1;
    int32_t svEnd = -1;  // the closing point the saved jump skips to
};

double X(const Walk& w, int32_t i) { return w.b[i].pntA[0]; }
double Y(const Walk& w, int32_t i) { return w.b[i].pntA[1]; }

// A point of the run on the ray's line beyond the point's side: the run
// reaches the point, which then lies on the boundary.
void glbOnRun(Walk& w, int32_t k) {
    if ((w.onLnPos == POS_RIGHT && w.px >= X(w, k)) || (w.onLnPos == POS_LEFT && X(w, k) >= w.px))
        w.onLnFlg = ON_BOUNDARY;
}

// Backwards from i over the run on the ray's line: the last point before
// it, jumping from a loop's first point to its closing point.
int32_t glbBackRun(Walk& w, int32_t i) {
    int32_t k = i;
    for (int32_t guard = 0; guard <= w.n; ++guard) {
        const mdlBpt& p = w.b[k];
        if (p.seflg == 1 && p.seno >= 1 && p.seno <= w.n) {
            k = p.seno - 1;
            w.svflg = 1;
            w.svEnd = k;
        } else {
            k = k - 1;
        }
        if (k < 0) return -1;
        kq::dbgLine("fNo: %d", k);
        kq::dbgLine("seflg:%d", w.b[k].seflg);
        if (k == i) {
            w.onLnFlg = ON_WHOLE_LOOP;
            return k;
        }
        if (Y(w, k) != w.py) {
            w.svNo = k;
            kq::dbgLine("svNo: %d, %d", w.svNo, w.svEnd);
            kq::dbgLine("svflg: %d", w.svflg);
            return k;
        }
        glbOnRun(w, k);
    }
    w.onLnFlg = ON_WHOLE_LOOP;
    return -1;
}

// Forwards from i over the run: the first point after it, jumping from a
// loop's closing point to its first point.
int32_t glbFwdRun(Walk& w, int32_t i) {
    int32_t k = i;
    for (int32_t guard = 0; guard <= w.n; ++guard) {
        if (Y(w, k) != w.py) return k;
        kq::dbgLine("nNo: %d", k);
        kq::dbgLine("bpt-x: %10.5f", X(w, k));
        kq::dbgLine("pnt-x: %10.5f", w.px);
        glbOnRun(w, k);
        const mdlBpt& p = w.b[k];
        if (p.seflg == 2 && p.seno >= 1 && p.seno <= w.n) k = p.seno - 1;
        else k = k + 1;
        if (k >= w.n) return -1;
    }
    w.onLnFlg = ON_WHOLE_LOOP;
    return -1;
}

// A contact at the end of segment i: returns the resume index.
int32_t glbContact(Walk& w, int32_t i) {
    kq::dbgLine("Sesshoku");
    int32_t fno;
    if (Y(w, i) == w.py) {
        kq::dbgLine("Double Sesshoku");
        if (X(w, i) > w.px) w.onLnPos = POS_RIGHT;
        else if (X(w, i) < w.px) w.onLnPos = POS_LEFT;
        else w.onLnFlg = ON_BOUNDARY;
        kq::dbgLine("onLnPos = %d, onLnFlg = %d", w.onLnPos, w.onLnFlg);
        fno = w.onLnFlg == ON_UNDECIDED ? glbBackRun(w, i) : -1;
    } else {
        fno = i;
        if (X(w, i + 1) > w.px) w.onLnPos = POS_RIGHT;
        else if (X(w, i + 1) < w.px) w.onLnPos = POS_LEFT;
        else w.onLnFlg = ON_BOUNDARY;
        kq::dbgLine("onLnPos = %d, onLnFlg = %d", w.onLnPos, w.onLnFlg);
    }
    if (w.onLnFlg != ON_UNDECIDED || fno < 0) return i + 1;
    const int32_t nno = glbFwdRun(w, i + 1);
    if (w.onLnFlg != ON_UNDECIDED || nno < 0) return i + 1;
    kq::dbgLine("fNo:%d nNo:%d", fno, nno);
    if ((Y(w, nno) - w.py) * (Y(w, fno) - w.py) < 0.0) {
        const double x = X(w, fno + 1);
        kq::dbgLine("wrkX:%.16f", x);
        if (x >= w.px) ++w.crsNum;
    }
    return nno;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbJdgFacIO(const double pnt[3], const mdlSP* model, int32_t fd,
                                           int32_t maxelt, uint8_t* attrP, int32_t atrflg) {
    kq::Frame f(kDsc);
    if (!pnt || !model) return f.ret(kOutside, "\tstatus =");
    kq::dbgLine("Snap JdgFacIO Start ---------------");
    kq::dbgLine("entId = %d", model->entid);
    kq::dbgLine("Pnt: %10.5f,%10.5f,%10.5f", pnt[0], pnt[1], pnt[2]);

    // Attribute filter.
    if (atrflg == 1) {
        int32_t atr = 0;
        KQglbInqAtrEt(model->entid, fd, maxelt, attrP, &atr);
        if (atr != ATR_TARGET) return f.ret(kOutside, "\tstatus =");
    }
    if (model->bptnum < 2 || !model->bptSP) return f.ret(kOutside, "\tstatus =");

    // Crossings of the ray along +X with the loops. The walk reads the
    // points through locals; trace lines are written only on the traced
    // path (each line still tests the switches itself).
    Walk w{model->bptSP, model->bptnum, pnt[0], pnt[1]};
    const mdlBpt* b = w.b;
    const double px = w.px, py = w.py;
    const bool trc = kq::dbgOn();
    int32_t resume = 0;
    for (int32_t i = 0; i + 1 < w.n; ++i) {
        if (trc) {
            kq::dbgLine("bptNo = %d", i);
            kq::dbgLine("bpt: %10.5f,%10.5f,%10.5f", b[i].pntA[0], b[i].pntA[1], b[i].pntA[2]);
            if (i + 2 == w.n)
                kq::dbgLine("bpt_end: %10.5f,%10.5f,%10.5f", b[i + 1].pntA[0], b[i + 1].pntA[1], b[i + 1].pntA[2]);
        }
        if (!trc) {
            // Untraced, segments wholly above or below the ray change
            // nothing: pass them in a tight scan (up to a saved loop jump).
            const int32_t stop = w.svflg == 1 && w.svNo >= i ? w.svNo : w.n - 1;
            while (i < stop) {
                const double ya = b[i].pntA[1], yb = b[i + 1].pntA[1];
                if ((ya > py) != (yb > py) || ya == py || yb == py) break;
                ++i;
            }
            if (i + 1 >= w.n) break;
        }
        if (i < resume - 1) continue;
        if (w.svflg == 1 && i == w.svNo) {
            // The run through this loop's joint was counted at its start.
            w.svflg = 0;
            i = w.svEnd;
            continue;
        }
        const double yi = b[i].pntA[1], yj = b[i + 1].pntA[1];
        if (b[i].seflg == 2) continue;
        const double xi = b[i].pntA[0], xj = b[i + 1].pntA[0];
        if (px > xi && px > xj) continue;
        if ((yi < py && yj > py) || (yi > py && yj < py)) {
            const double x = xi + (xj - xi) * (py - yi) / (yj - yi);
            if (trc) kq::dbgLine("wrkX1:%.16f", x);
            if (x >= px) {
                ++w.crsNum;
                if (trc) kq::dbgLine("crsNum:%d", w.crsNum);
            }
            continue;
        }
        if (yj != py) {
            if (trc) kq::dbgLine("Etc");
            continue;
        }
        resume = glbContact(w, i);
        if (w.onLnFlg == ON_BOUNDARY || w.onLnFlg == ON_WHOLE_LOOP) {
            kq::dbgLine(w.onLnFlg == ON_BOUNDARY ? "OnLine" : "Out");
            w.crsNum = 0;
            break;
        }
    }
    kq::dbgLine("crsNum = %d", w.crsNum);
    kq::dbgLine("Snap JdgFacIO End ---------------");
    return f.ret(w.crsNum % 2 == 1 ? kInside : kOutside, "\tstatus =");
}
