// Shift-JIS labels of the edge-information snapshot and the result's curve
// display: the readers' own text, passed to the trace unchanged, so kept as
// bytes rather than in the source's encoding.
#ifndef KQGLB_OUTEDGE_SJIS_H
#define KQGLB_OUTEDGE_SJIS_H

namespace kq::oesjis {

// "[%d]最外郭ループ線数：%d"
inline constexpr char kGrpLop[] = "[%d]\x8d\xc5\x8a\x4f\x8a\x73\x83\x8b\x81\x5b\x83\x76\x90\xfc\x90\x94\x81\x46%d";
// "[%d][%d]境界線数：%d"
inline constexpr char kLopBnd[] = "[%d][%d]\x8b\xab\x8a\x45\x90\xfc\x90\x94\x81\x46%d";
// "[%d][%d][%d]境界線ID  ：%d"
inline constexpr char kBndId[] = "[%d][%d][%d]\x8b\xab\x8a\x45\x90\xfcID  \x81\x46%d";
// "            外周フラグ：%d"
inline constexpr char kOutFlg[] = "            \x8a\x4f\x8e\xfc\x83\x74\x83\x89\x83\x4f\x81\x46%d";
// "              始点座標：( %10.5f,%10.5f,%10.5f )"
inline constexpr char kSpnt[] = "              \x8e\x6e\x93\x5f\x8d\xc0\x95\x57\x81\x46( %10.5f,%10.5f,%10.5f )";
// "              終点座標：( %10.5f,%10.5f,%10.5f )"
inline constexpr char kEpnt[] = "              \x8f\x49\x93\x5f\x8d\xc0\x95\x57\x81\x46( %10.5f,%10.5f,%10.5f )";
// "              中点座標：( %10.5f,%10.5f,%10.5f )"
inline constexpr char kMpnt[] = "              \x92\x86\x93\x5f\x8d\xc0\x95\x57\x81\x46( %10.5f,%10.5f,%10.5f )";
// "\tパラメータ: %.16f, %.16f"
inline constexpr char kPrm[] = "\t\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e: %.16f, %.16f";
// "            処理フラグ：%d %d"
inline constexpr char kShori[] = "            \x8f\x88\x97\x9d\x83\x74\x83\x89\x83\x4f\x81\x46%d %d";
// "       点数：%d, 点列データ：%p"
inline constexpr char kPnts[] = "       \x93\x5f\x90\x94\x81\x46%d, \x93\x5f\x97\xf1\x83\x66\x81\x5b\x83\x5e\x81\x46%p";
// "       有効区間点数：%d"
inline constexpr char kValid[] = "       \x97\x4c\x8c\xf8\x8b\xe6\x8a\xd4\x93\x5f\x90\x94\x81\x46%d";
// "TORMELA形式自由曲線"
inline constexpr char kDspCrv[] = "TORMELA\x8c\x60\x8e\xae\x8e\xa9\x97\x52\x8b\xc8\x90\xfc";

}  // namespace kq::oesjis

#endif
