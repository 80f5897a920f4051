// The face analyses' public header in the 32-bit build: it adds no records
// of its own; the work-group fields it writes and the status codes a host
// tests against are pinned here.
#include <cstddef>

#include "KQglbAna.h"

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

AT(wgrp, side, 0x48);
AT(wgrp, revflg, 0x49);
AT(wgrpMem, memKey, 0x28);
AT(wgrpMem, memSrfId, 0x30);
AT(wgrpMem, fukkFlg, 0x48);
AT(wgrpMem, ofsdir, 0x49);
static_assert(sizeof(void*) == 4, "32-bit build");

static_assert(CHKSRFOF_INVALIDITY == 99 && CHKSRFOF_ERR_CHECK == -7, "undercut statuses");
static_assert(CHKSOSWT_ERR_KIND == -8 && CHKSOSWT_ERR_NONE == -10, "dispatcher statuses");
static_assert(CHKSOFSF_FEW == 11, "free-form: too few samples");
static_assert(CHKSRFO2_ERR_MCONV == -12, "offset-side statuses");
static_assert(CHKFLT_VAR_O == 4 && CHKARC_ERR_FIT == -3, "fillet statuses");
