#include "dodad.h"

extern "C" {
// Zero until the host points its fields at the job's records.
KQjobdCommonBlk KQjobdCommon;
}
