// The host utilities' records in the 32-bit build: the path point, the
// model fields the dummy builder writes, the 16-byte composite entries and
// boundary records, and the status codes a host tests against.
#include <cstddef>

#include "KQglbAna.h"
#include "vadir/vadir.h"

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

static_assert(sizeof(void*) == 4, "32-bit build");

static_assert(sizeof(pthPnt) == 32, "path point");
AT(pthPnt, val, 0);
AT(pthPnt, pntA, 8);

AT(mdlSP, unum, 8);
AT(mdlSP, bptnum, 24);
AT(mdlSP, vtxSP, 48);
AT(mdlSP, bptSP, 52);
static_assert(sizeof(mdlSP) == 128, "model header");
static_assert(sizeof(mdlBpt) == 80, "boundary point");

static_assert(sizeof(VAdirCmpEnt) == 16, "composite entry");
static_assert(sizeof(VAdirBdyRec) == 16, "outer-boundary record");
AT(VAdirGrpDat, count, 4);
AT(VAdirGrpDat, ids, 8);

static_assert(INQ_NOTYPE == 1, "inquiries");
static_assert(PATHCRV_ERR_ITP == -3 && PTHDIV_NONE == 1 && PTHFAR_ERR_MEM == -1, "path points");
static_assert(DSPPL_ERR_ARC == -5 && DSPPL_AX_PLANE == 7, "drawing");
static_assert(DSPPLY_ERR_OPEN == 101 && DSPPLY_ERR_MEM == 102, "readers");
static_assert(DSPPTH_ERR_PATH == -80 && DSPPTH_ERR_PCRE == -81 && DSPPTH_ERR_PUPD == -82 &&
                  DSPPTH_ERR_ELM == -90 && DSPPTH_ERR_EADD == -91,
              "tool-path reader");
static_assert(SPCCMP_NOCRV == 1 && SPCCMP_ERR_MEM == -1 && SPCCMP_ERR_INQ == -3, "composites");
static_assert(TSTCKPRE_ERR_MEM == -1 && TSTCKPRE_ERR_GEO == -2 && TSTCKPRE_ERR_LOP == -3 &&
                  TSTCKPRE_ERR_CONV == -4,
              "precision test");
