// Trace texts of the older passage tree, in the system's own Shift-JIS
// wording; the comment shows each text. The count line and the titles of
// polylines 1 and 2 are those of the newer insertion (KQglbEPrjTxt.h).
#ifndef KQGLB_MODEL_NTRTXT_H
#define KQGLB_MODEL_NTRTXT_H

namespace kq::ntxt {

// #####  中間折れ線３の印書  #####
inline constexpr char kPly3[] = "#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82R\x82\xcc\x88\xf3\x8f\x91  #####";
// #####  境界線通過情報の印書  #####
inline constexpr char kTrcTtl[] = "#####  \x8b\xab\x8a" "E\x90\xfc\x92\xca\x89\xdf\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  #####";
// #####  境界線点データの印書  #####
inline constexpr char kBptTtl[] = "#####  \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####";
// =-=-= 境界線点データ（補正前） =-=-=
inline constexpr char kAsBefore[] = "=-=-= \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x81i\x95\xe2\x90\xb3\x91O\x81j =-=-=";
// =-=-= 境界線点データ（補正後） =-=-=
inline constexpr char kAsAfter[] = "=-=-= \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x81i\x95\xe2\x90\xb3\x8c\xe3\x81j =-=-=";
// ガウジ(UV)：%f %f DOT：%f
inline constexpr char kAsSpike[] = "\x83K\x83" "E\x83W(UV)\x81" "F%f %f DOT\x81" "F%f";
// 点番号 境界線   線上パラメタ   面上パラメタ(U,V)             境界線ID    頂点ID
inline constexpr char kSnpHd[] = "\x93_\x94\xd4\x8d\x86 \x8b\xab\x8a" "E\x90\xfc   \x90\xfc\x8f\xe3\x83p\x83\x89\x83\x81\x83^   \x96\xca\x8f\xe3\x83p\x83\x89\x83\x81\x83^(U,V)             \x8b\xab\x8a" "E\x90\xfcID    \x92\xb8\x93_ID";

}  // namespace kq::ntxt

#endif
