// Shared helpers of the gouge, passage and table stages: small vector
// algebra, point and record access by number, the gouge settings of the
// job, and the Shift-JIS trace labels.
#ifndef KQGLB_MODEL_EGAU_H
#define KQGLB_MODEL_EGAU_H

#include <cmath>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbVec.h"
#include "KQglbJobd.h"

namespace kq::gau {

// The stage works in space only: the 3-D helpers under short names.
inline constexpr auto& cross = vec::cross3;
inline constexpr auto& dist = vec::dist3;
inline constexpr auto& dot = vec::dot3;
inline constexpr auto& len = vec::len3;
inline constexpr auto& sub = vec::sub3;
// A vector without direction stays zero, so that the tests built on it
// fail closed instead of spreading NaN.
inline constexpr auto& unit = vec::unit3;
using vec::copy3;

// Point number no (1-based) of a polyline; recomputed on every use because
// appends may move the array.
inline etmpPnt& pnt(etmpPly* ply, int32_t no) { return ply->tpntSP[no - 1]; }
inline egauInf& rec(egauHdr* h, int32_t no) { return h->infSP[no - 1]; }
// The record's point as start of its segment: the last of its merged
// points.
inline int32_t startNo(egauHdr* h, int32_t r) { return rec(h, r).pntno + rec(h, r).samnum; }

// Ring steps of the chain: past the last record comes the first (they are
// the same closing point) and before the first the last.
inline int32_t ringNext(egauHdr* h, int32_t r) {
    const int32_t n = rec(h, r).nxtno;
    return n ? n : h->sinfno;
}
inline int32_t ringPrev(egauHdr* h, int32_t r) {
    const int32_t p = rec(h, r).prvno;
    return p ? p : h->einfno;
}

// The gouge settings of the job; a job without a settings record reads as
// all zero.
inline const camSet& settings() {
    static const camSet none{};
    return KQjobdCommon.camSetSP ? *KQjobdCommon.camSetSP : none;
}

// Vertex point / normal of grid vertex v (1-based).
inline const double* vpnt(const mshRec* m, int32_t v) { return m->vtxSP[v - 1].pntA; }
inline const double* vnrm(const mshRec* m, int32_t v) { return m->vtxSP[v - 1].nrmA; }

namespace sjis {
// "#####  中間折れ線３の印書  #####"
inline constexpr char kPly3Ttl[] = "#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82R\x82\xcc\x88\xf3\x8f\x91  #####";
// "#####  境界線通過情報の印書  #####"
inline constexpr char kTrcTtl[] = "#####  \x8b\xab\x8a" "E\x90\xfc\x92\xca\x89\xdf\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  #####";
// "#####  境界線点データの印書  #####"
inline constexpr char kBptTtl[] = "#####  \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####";
// "#####  境界線情報の印書  #####"
inline constexpr char kBlnTtl[] = "#####  \x8b\xab\x8a" "E\x90\xfc\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  #####";
// "####  ガウジ取り前ガウジ情報の印書  ####"
inline constexpr char kGauTtl1[] = "####  \x83K\x83" "E\x83W\x8e\xe6\x82\xe8\x91O\x83K\x83" "E\x83W\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  ####";
// "####  ガウジ交点抽出後のガウジ情報の印書  ####"
inline constexpr char kGauTtl2[] = "####  \x83K\x83" "E\x83W\x8c\xf0\x93_\x92\x8a\x8fo\x8c\xe3\x82\xcc\x83K\x83" "E\x83W\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  ####";
// "####  ガウジ区間除去後のガウジ情報の印書  ####"
inline constexpr char kGauTtl3[] = "####  \x83K\x83" "E\x83W\x8b\xe6\x8a\xd4\x8f\x9c\x8b\x8e\x8c\xe3\x82\xcc\x83K\x83" "E\x83W\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  ####";
// "<<線分：干渉有り>>  線分1[%d-%d]  線分2[%d-%d]"
inline constexpr char kSegHit[] = "<<\x90\xfc\x95\xaa\x81" "F\x8a\xb1\x8f\xc2\x97L\x82\xe8>>  \x90\xfc\x95\xaa" "1[%d-%d]  \x90\xfc\x95\xaa" "2[%d-%d]";
// "<<線分：交点計算結果>>  No=%d, status=%d,%d"
inline constexpr char kSegRes[] = "<<\x90\xfc\x95\xaa\x81" "F\x8c\xf0\x93_\x8cv\x8eZ\x8c\x8b\x89\xca>>  No=%d, status=%d,%d";
// "ガウジ情報数：%d"
inline constexpr char kGauNum[] = "\x83K\x83" "E\x83W\x8f\xee\x95\xf1\x90\x94\x81" "F%d";
// "始点:%d  終点:%d"
inline constexpr char kGauSE[] = "\x8en\x93_:%d  \x8fI\x93_:%d";
// "情報番号    前点  次点    同一点  点番号  重複点"
inline constexpr char kGauHed[] = "\x8f\xee\x95\xf1\x94\xd4\x8d\x86    \x91O\x93_  \x8e\x9f\x93_    \x93\xaf\x88\xea\x93_  \x93_\x94\xd4\x8d\x86  \x8f" "d\x95\xa1\x93_";
// "<<ガウジ削除>>  最長区間位置:%d  最長区間長さ:%f"
inline constexpr char kDelLong[] = "<<\x83K\x83" "E\x83W\x8d\xed\x8f\x9c>>  \x8d\xc5\x92\xb7\x8b\xe6\x8a\xd4\x88\xca\x92u:%d  \x8d\xc5\x92\xb7\x8b\xe6\x8a\xd4\x92\xb7\x82\xb3:%f";
// "<<ガウジ削除>>  処理始終位置 %d --> %d"
inline constexpr char kDelRange[] = "<<\x83K\x83" "E\x83W\x8d\xed\x8f\x9c>>  \x8f\x88\x97\x9d\x8en\x8fI\x88\xca\x92u %d --> %d";
// "<<ガウジ削除>>  削除位置 %d --> %d  始終点挟む:%d"
inline constexpr char kDelSec[] = "<<\x83K\x83" "E\x83W\x8d\xed\x8f\x9c>>  \x8d\xed\x8f\x9c\x88\xca\x92u %d --> %d  \x8en\x8fI\x93_\x8b\xb2\x82\xde:%d";
// "<<ガウジ削除>>  縮退頂点追加  sv:%d  su:%d  ev:%d eu:%d"
inline constexpr char kDelVtxRng[] = "<<\x83K\x83" "E\x83W\x8d\xed\x8f\x9c>>  \x8fk\x91\xde\x92\xb8\x93_\x92\xc7\x89\xc1  sv:%d  su:%d  ev:%d eu:%d";
// "<<ガウジ削除>>  縮退頂点追加  id:%d"
inline constexpr char kDelVtxId[] = "<<\x83K\x83" "E\x83W\x8d\xed\x8f\x9c>>  \x8fk\x91\xde\x92\xb8\x93_\x92\xc7\x89\xc1  id:%d";
}  // namespace sjis

}  // namespace kq::gau

#endif
