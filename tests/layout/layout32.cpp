// The documented 32-bit layouts of every record that crosses the library's
// boundary or that the library reads field by field. Compiled with -m32
// -malign-double (the alignment of doubles on the 32-bit Windows target).
#include <cstddef>

#include "KQglbDgn.h"
#include "KQglbJobd.h"
#include "KQglbMdl.h"
#include "KQglbOutEdg.h"
#include "fk.h"

static_assert(sizeof(void*) == 4, "compile with -m32");

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

// Model header and sections.
SIZE(mdlSP, 128);
// Sixteen four-byte slots, the counts ahead of the pointers, fill 0 to 64. The box then starts on
// a multiple of eight and takes 48 bytes, up to lsfid at 112.
AT(mdlSP, mdltyp, 0); AT(mdlSP, entid, 4); AT(mdlSP, unum, 8); AT(mdlSP, vnum, 12);
AT(mdlSP, facnum, 16); AT(mdlSP, vtxnum, 20); AT(mdlSP, bptnum, 24); AT(mdlSP, trcnum, 28);
AT(mdlSP, blnnum, 32); AT(mdlSP, uprmSP, 36); AT(mdlSP, vprmSP, 40); AT(mdlSP, facSP, 44);
AT(mdlSP, vtxSP, 48); AT(mdlSP, bptSP, 52); AT(mdlSP, trcSP, 56); AT(mdlSP, blnSP, 60);
AT(mdlSP, mnmxA, 64); AT(mdlSP, lsfid, 112); AT(mdlSP, rsfid, 116); AT(mdlSP, svtxid, 120);
AT(mdlSP, evtxid, 124);
SIZE(mdlFac, 16);
// Both flags lie within the first word; vtxno spans 4 to 16, room for three four-byte vertex
// numbers.
AT(mdlFac, vldflg, 0); AT(mdlFac, smlflg, 1); AT(mdlFac, vtxno, 4);
SIZE(mdlVtx, 48);
AT(mdlVtx, pntA, 0); AT(mdlVtx, nrmA, 24);
SIZE(mdlBpt, 80);
// The flags at 9 to 12 are packed byte by byte. Widening one of them to an int would move its
// neighbours, even where seno stayed at 16.
AT(mdlBpt, bndid, 0); AT(mdlBpt, vtxid, 4); AT(mdlBpt, seflg, 9); AT(mdlBpt, orgflg, 10);
AT(mdlBpt, outflg, 11); AT(mdlBpt, gujFlg, 12); AT(mdlBpt, seno, 16); AT(mdlBpt, bptno, 20);
AT(mdlBpt, pntA, 24); AT(mdlBpt, nrmA, 48); AT(mdlBpt, prm, 72);
SIZE(mdlTrc, 16);
AT(mdlTrc, fno, 0); AT(mdlTrc, spno, 8); AT(mdlTrc, epno, 12);
SIZE(mdlBln, 16);
AT(mdlBln, bndid, 0); AT(mdlBln, gauflg, 4); AT(mdlBln, spno, 8); AT(mdlBln, epno, 12);

// Tolerance block and patch record.
SIZE(tolIn, 64);
// tolA, prmtolA and segtol each have 16 bytes before the next field, room for a pair of doubles,
// whereas chktol has only eight.
AT(tolIn, tolA, 0); AT(tolIn, prmtolA, 16); AT(tolIn, segtol, 32); AT(tolIn, chktol, 48);
AT(tolIn, dia, 56);
// Offsets alone are held for this record, not its size. The four one-byte codes at 16 to 19 are
// followed by padding up to the eight-byte Urdia at 24.
AT(pcRec, unum, 0); AT(pcRec, vnum, 4); AT(pcRec, uprmSP, 8); AT(pcRec, vprmSP, 12);
AT(pcRec, udvtyp, 16); AT(pcRec, vdvtyp, 17); AT(pcRec, Utyp, 18); AT(pcRec, Vtyp, 19);
AT(pcRec, Urdia, 24); AT(pcRec, Vrdia, 32);

// Boundary-line records and the loop list.
SIZE(plopSP, 88);
// lopLn repeats this layout field for field: count, pointer, 48-byte box, then two 16-byte
// parameter corners.
AT(plopSP, nlop, 0); AT(plopSP, lopSP, 4); AT(plopSP, boxA, 8); AT(plopSP, uvmin, 56);
AT(plopSP, uvmax, 72);
SIZE(lopLn, 88);
AT(lopLn, nbnd, 0); AT(lopLn, bndSP, 4); AT(lopLn, boxA, 8); AT(lopLn, uvmin, 56);
AT(lopLn, uvmax, 72);
SIZE(bndlinSP, 88);
// pos is at the odd offset 13, so it can only be a byte-aligned member; pntSP returns to a
// multiple of four at 16.
AT(bndlinSP, npnt, 0); AT(bndlinSP, rvflg, 8); AT(bndlinSP, pos, 13); AT(bndlinSP, pntSP, 16);
AT(bndlinSP, bndid, 20); AT(bndlinSP, svtxid, 24); AT(bndlinSP, evtxid, 28);
AT(bndlinSP, lsfid, 32); AT(bndlinSP, rsfid, 36); AT(bndlinSP, boxA, 40);
SIZE(bndlinPnt, 184);
// The two links come first and fill eight bytes, which lets pntA follow without padding.
AT(bndlinPnt, prev, 0); AT(bndlinPnt, next, 4); AT(bndlinPnt, pntA, 8); AT(bndlinPnt, tanA, 32);
AT(bndlinPnt, prm, 56); AT(bndlinPnt, lsflg, 64); AT(bndlinPnt, rsflg, 68);
AT(bndlinPnt, lnrmflg, 72); AT(bndlinPnt, rnrmflg, 76); AT(bndlinPnt, lsnrmA, 80);
// The left and right parameters take 16 bytes each, 128 to 144 and 144 to 160. Six four-byte
// fields then end the record at 184, already a multiple of eight, so there is no tail padding.
AT(bndlinPnt, rsnrmA, 104); AT(bndlinPnt, lsprm, 128); AT(bndlinPnt, rsprm, 144);
AT(bndlinPnt, insflg, 160); AT(bndlinPnt, rsv, 164); AT(bndlinPnt, nearflg, 168);
AT(bndlinPnt, zflg, 172); AT(bndlinPnt, vecflg, 176); AT(bndlinPnt, outflg, 180);

// Outer-edge result.
SIZE(OutEdg, 64);
AT(OutEdg, numLop, 0); AT(OutEdg, lopSP, 4); AT(OutEdg, box, 8);
SIZE(EdgLop, 64);
AT(EdgLop, numBnd, 0); AT(EdgLop, bndSP, 4); AT(EdgLop, numSrf, 8); AT(EdgLop, srfId, 12);
AT(EdgLop, box, 16);
SIZE(EdgBnd, 24);
AT(EdgBnd, bndId, 0); AT(EdgBnd, outflg, 4); AT(EdgBnd, numPnt, 12); AT(EdgBnd, pntsSP, 16);
AT(EdgBnd, ycvSP, 20);

// Common data block.
AT(KQjobdCommonBlk, camSetSP, 0x04); AT(KQjobdCommonBlk, wgrpTblSP, 0x10);
AT(KQjobdCommonBlk, zlvLstSP, 0x24);
AT(camSet, tolAP, 0x04); AT(camSet, flgInfSP, 0x10); AT(camSet, outEdgSP, 0x14);
AT(camSet, gauChkLen, 0x40); AT(camSet, gauChkAng, 0x48); AT(camSet, gauDelWid, 0x58);
AT(camSet, rcalR, 0x60); AT(camSet, rcalT, 0x68); AT(camSet, addOfsVal, 0x80);
AT(camSet, pinRratio, 0x88);
AT(flgInf, fdNo, 0x00); AT(flgInf, crnFlg, 0x04); AT(flgInf, ofsFlgP, 0x0c);
AT(flgInf, pinFlgP, 0x10);
AT(wgrpTbl, nwgrp, 0x30); AT(wgrpTbl, wgrpA, 0x34);
SIZE(wgrp, 80);
// memnum and memA sit at 0x30 and 0x34, as nwgrp and wgrpA do in wgrpTbl. The flags at 0x48 and
// 0x49 are single bytes near the end of the 80.
AT(wgrp, memnum, 0x30); AT(wgrp, memA, 0x34); AT(wgrp, side, 0x48); AT(wgrp, revflg, 0x49);
SIZE(wgrpMem, 80);
AT(wgrpMem, memKey, 0x28); AT(wgrpMem, memSrfId, 0x30); AT(wgrpMem, fukkFlg, 0x48);
AT(wgrpMem, ofsdir, 0x49);
AT(zlvLst, nzlv, 0x00); AT(zlvLst, zlvA, 0x38);

// Kernel records the library reads by position.
static_assert(sizeof(dgnInf) >= 200, "dgnInf");
// The v fields repeat the u fields 112 bytes further on: uprmS at 24 and vprmS at 136, upolE at 64
// and vpolE at 176.
AT(dgnInf, ucode, 0); AT(dgnInf, vcode, 4); AT(dgnInf, uprmS, 24); AT(dgnInf, uprmE, 32);
AT(dgnInf, upolS, 40); AT(dgnInf, upolE, 64); AT(dgnInf, vprmS, 136); AT(dgnInf, vprmE, 144);
AT(dgnInf, vpolS, 152); AT(dgnInf, vpolE, 176);
AT(FkSrfDef, kind, 0); AT(FkSrfDef, data, 4); AT(FkSrfDef, bsp, 12);
AT(FkCylDat, sense, 0); AT(FkCylDat, org, 8); AT(FkCylDat, xax, 32); AT(FkCylDat, yax, 56);
AT(FkCylDat, zax, 80); AT(FkCylDat, rad, 104);
AT(FkSphDat, dgn, 112);
// rad shares offset 104 with the cylinder, but ang at 112 pushes dgn to 120, while the sphere has
// dgn at 112. The kind must therefore be known before dgn is read.
AT(FkConDat, rad, 104); AT(FkConDat, ang, 112); AT(FkConDat, dgn, 120);
// There is no xax or yax here, so zax is at 32 and not at 80 as in the cylinder.
AT(FkRvlDat, sense, 0); AT(FkRvlDat, prof, 4); AT(FkRvlDat, org, 8); AT(FkRvlDat, zax, 32);
AT(FkRvlDat, dgn, 56);
AT(FkBspSrfDat, sgmU, 0); AT(FkBspSrfDat, sgmV, 4); AT(FkBspSrfDat, brkU, 8);
// 76 is not a multiple of eight, so dgn here cannot be a member that needs eight-byte alignment.
AT(FkBspSrfDat, brkV, 12); AT(FkBspSrfDat, dgn, 76);
AT(FkCrvDef, kind, 0); AT(FkCrvDef, data, 4); AT(FkCrvDef, trm, 8);
AT(ycrvSP, def, 0); AT(ycrvSP, trm_p, 8);
SIZE(FkTrim, 24);
AT(FkTrim, type, 0); AT(FkTrim, tsprm, 8); AT(FkTrim, teprm, 16);

// Mesh record, cell record and edge record of the grid.
SIZE(mshRec, 80);
AT(mshRec, unum, 0); AT(mshRec, vnum, 4); AT(mshRec, uprmSP, 8); AT(mshRec, vprmSP, 12);
AT(mshRec, facflgSP, 16); AT(mshRec, dgnfacSP, 20); AT(mshRec, US, 24); AT(mshRec, UE, 28);
AT(mshRec, VS, 32); AT(mshRec, VE, 36); AT(mshRec, usprm, 40); AT(mshRec, ueprm, 48);
AT(mshRec, vsprm, 56); AT(mshRec, veprm, 64); AT(mshRec, vtxnum, 72); AT(mshRec, vtxSP, 76);
SIZE(mshInf, 60);
// The four out flags occupy the single bytes 28 to 31, in the order lower, upper, left, right. The
// last flag is at 58, and the size of 60 is a multiple of four only, so no double fits in this
// record.
AT(mshInf, mshno, 0); AT(mshInf, upos, 4); AT(mshInf, vpos, 8); AT(mshInf, ubndlo, 12);
AT(mshInf, ubndup, 16); AT(mshInf, vbndlf, 20); AT(mshInf, vbndrt, 24); AT(mshInf, outlo, 28);
AT(mshInf, outup, 29); AT(mshInf, outlf, 30); AT(mshInf, outrt, 31); AT(mshInf, vtxll, 32);
AT(mshInf, vtxul, 36); AT(mshInf, vtxlr, 40); AT(mshInf, vtxur, 44); AT(mshInf, facup, 48);
AT(mshInf, faclo, 52); AT(mshInf, dgnup, 56); AT(mshInf, dgnlo, 57); AT(mshInf, dgnpos, 58);
SIZE(mshEdg, 40);
AT(mshEdg, facno, 0); AT(mshEdg, edgid, 4); AT(mshEdg, stvtx, 8); AT(mshEdg, edvtx, 12);
AT(mshEdg, edgtyp, 16); AT(mshEdg, bdrflg, 17); AT(mshEdg, facdgn, 18); AT(mshEdg, facpos, 19);
// The corners keep the order ll, ul, lr, ur used in mshInf, each eight bytes earlier: 24 here
// against 32 there.
AT(mshEdg, onedg, 20); AT(mshEdg, vtxll, 24); AT(mshEdg, vtxul, 28); AT(mshEdg, vtxlr, 32);
AT(mshEdg, vtxur, 36);

// Nothing is checked at run time; a successful build is the pass, and main only lets the result
// link and run.
int main() { return 0; }
