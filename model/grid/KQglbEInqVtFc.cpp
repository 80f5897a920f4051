// The six faces and four cells around a grid vertex.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77791, "KQglbEInqVtFc"};
}  // namespace

// Cell c owns faces 2c - 1 and 2c, so the face numbers follow from the cell numbers. Both are
// stored only after all four record lookups succeed, so an error return leaves them all 0. The
// number outputs are cleared before any check and must not be null.
extern "C" KQGLB_API int32_t KQglbEInqVtFc(mshRec* msh, int32_t vtx, int32_t* fac1P,
                                           int32_t* fac2P, int32_t* fac3P, int32_t* fac4P,
                                           int32_t* fac5P, int32_t* fac6P, int32_t* mshllP,
                                           mshInf* infll, int32_t* mshulP, mshInf* inful,
                                           int32_t* mshurP, mshInf* infur, int32_t* mshlrP,
                                           mshInf* inflr) {
    kq::Frame f(kDsc);
    *fac1P = *fac2P = *fac3P = *fac4P = *fac5P = *fac6P = 0;
    *mshllP = *mshulP = *mshurP = *mshlrP = 0;
    // Vertices count from 1, with one more per direction than cells: a 3 by 2 mesh takes 1 to 12.
    if (!msh || msh->unum < 1 || msh->vnum < 1 || vtx < 1 ||
        vtx > (msh->unum + 1) * (msh->vnum + 1))
        return f.ret(EINQVTFC_CELL);

    // Column and line of the vertex, and the cells around it
    const int32_t nu = msh->unum;
    const int32_t j = (vtx - 1) / (nu + 1);
    // i counts from 1 but j from 0: with unum 3, vertex 6 gives j = 1, i = 2.
    const int32_t i = vtx - (nu + 1) * j;
    // 0 marks a cell beyond the border. Vertex 6 of a 3 by 2 mesh gets ll 1, lr 2, ul 4, ur 5,
    // hence faces 2, 1, 8, 9, 10, 3.
    const int32_t ll = (j > 0 && i > 1) ? (j - 1) * nu + i - 1 : 0;
    const int32_t lr = (j > 0 && i <= nu) ? (j - 1) * nu + i : 0;
    const int32_t ul = (j < msh->vnum && i > 1) ? j * nu + i - 1 : 0;
    const int32_t ur = (j < msh->vnum && i <= nu) ? j * nu + i : 0;

    // Cell records; an absent cell gives an all-zero record
    if (KQglbEGetMhDt(ll, 0, 0, msh, infll) != 0 || KQglbEGetMhDt(ul, 0, 0, msh, inful) != 0 ||
        KQglbEGetMhDt(ur, 0, 0, msh, infur) != 0 || KQglbEGetMhDt(lr, 0, 0, msh, inflr) != 0)
        return f.ret(EINQVTFC_CELL);

    // Faces, clockwise from "down"
    *mshllP = ll;
    *mshulP = ul;
    *mshurP = ur;
    *mshlrP = lr;
    *fac1P = ll ? 2 * ll : 0;
    *fac2P = ll ? 2 * ll - 1 : 0;
    *fac3P = ul ? 2 * ul : 0;
    *fac4P = ur ? 2 * ur - 1 : 0;
    *fac5P = ur ? 2 * ur : 0;
    *fac6P = lr ? 2 * lr - 1 : 0;
    return f.ret(EINQVTFC_OK);
}
