// What the conversion (platform/dozur) reads of the model database: the
// exact geometry behind one of its geometry records. The records carry no
// geometry of their own beyond the slots of vadir.h; their tail names the
// entity, and these calls answer with the entity's exact description.
#ifndef KQ_PLATFORM_VADIR_GEO_H
#define KQ_PLATFORM_VADIR_GEO_H

#include <cstdint>
#include <vector>

#include "fk.h"
#include "kqplat_api.h"
#include "vadir.h"

namespace vadb {

// The exact curve of an edge, in the form the builder gives it.
enum class Form { Line, Circle, Ellipse, Bspline, UvLine, UvBspline };
struct CrvDesc {
    Form form = Form::Line;
    double p0[3]{}, p1[3]{};            // Line
    double cen[3]{}, xax[3]{}, yax[3]{}; // Circle, Ellipse
    double r1 = 0, r2 = 0, t0 = 0, t1 = 0;
    int32_t deg = 0;                    // Bspline, UvBspline
    int32_t wflg = 0;                   // 1: weight after each point
    std::vector<double> cp;             // stride 3 (+1) in space, 2 (+1) in uv
    std::vector<double> knt;
    int32_t face = -1;                  // Uv forms: face index in the file
    double uv0[2]{}, uv1[2]{};          // UvLine
    KQPLAT_API bool closed() const;     // a full circle or ellipse
};

// The surface of the face a face record stands for (owned by the
// database; srfside 0 or 1). VADIR_ERR_ARG for a null record or output,
// VADIR_ERR_KIND for a record of the database that is not a face's,
// VADIR_ERR_NOREC for a record that is not one of the database's.
KQPLAT_API int32_t recordFace(const VAdirRec* rec, const ysrfSP** srf, int32_t* srfside);

// The curve description a curve record stands for (owned by the
// database), its sense (2: the record gives the curve reversed) and, for
// the forms given in a face's parameters, that face's surface (null for
// the other forms, and when the face is missing). Statuses as recordFace.
KQPLAT_API int32_t recordCurve(const VAdirRec* rec, const CrvDesc** crv, int32_t* sense,
                               const ysrfSP** uvSrf);

// The parameter-space curve of a UvLine or UvBspline description as a
// kernel curve in (u, v, 0): UvLine a degree-1 B-spline on [0, 1], a
// UvBspline as given. Null for another form or when the kernel fails;
// released with EsFreeCrv.
KQPLAT_API ycrvSP* uvCurve(const CrvDesc& c);

}  // namespace vadb

#endif
