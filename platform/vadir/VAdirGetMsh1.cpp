#include <cstdlib>
#include <cstring>

#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

namespace {

// The stored block keeps its section pointers as offsets from its start;
// a copy turns them back into pointers into itself.
template <class T>
void glbRelocate(T*& p, unsigned char* base) {
    const uintptr_t off = reinterpret_cast<uintptr_t>(p);
    p = off ? reinterpret_cast<T*>(base + off) : nullptr;
}

}  // namespace

extern "C" KQPLAT_API int32_t VAdirGetMsh1(int32_t srfId, mdlSP** slot) {
    int32_t sts = 0;
    if (PfFault("VAdirGetMsh1", srfId, &sts)) return sts;
    if (!slot) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(srfId);
    if (e.kind != vadb::Kind::Face) return VADIR_ERR_NOREC;
    const vadb::FaceRec& fr = e.f->faces[e.idx];
    if (!fr.hasMesh) return VADIR_NOTHING;

    // "Do not build, no model".
    if (fr.mesh.empty()) {
        *slot = nullptr;
        return VADIR_OK;
    }

    // A fresh malloc copy each time: the driver frees what it gets.
    auto* base = static_cast<unsigned char*>(std::malloc(fr.mesh.size()));
    if (!base) return VADIR_ERR_MEM;
    std::memcpy(base, fr.mesh.data(), fr.mesh.size());
    auto* m = reinterpret_cast<mdlSP*>(base);
    glbRelocate(m->uprmSP, base);
    glbRelocate(m->vprmSP, base);
    glbRelocate(m->facSP, base);
    glbRelocate(m->vtxSP, base);
    glbRelocate(m->bptSP, base);
    glbRelocate(m->trcSP, base);
    glbRelocate(m->blnSP, base);
    *slot = m;
    return VADIR_OK;
}
