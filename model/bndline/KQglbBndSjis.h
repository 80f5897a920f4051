// Shift-JIS trace labels of the boundary-line functions. They are the
// readers' own text and pass to the trace unchanged.
#ifndef KQGLB_MODEL_BNDSJIS_H
#define KQGLB_MODEL_BNDSJIS_H

namespace kq::bndsjis {

// "境界線ID"
inline constexpr char kBndId[] = "\x8b\xab\x8a\x45\x90\xfcID";
// "始点"
inline constexpr char kStart[] = "\x8en\x93_";
// "終点"
inline constexpr char kEnd[] = "\x8fI\x93_";
// "境界線情報"
inline constexpr char kTopInf[] = "\x8b\xab\x8a\x45\x90\xfc\x8f\xee\x95\xf1";
// "線情報"
inline constexpr char kCrvInf[] = "\x90\xfc\x8f\xee\x95\xf1";
// "座標値 = %f %f %f %d"
inline constexpr char kPntSec[] = "\x8d\xc0\x95W\x92l = %f %f %f %d";
// "左面UV [%f,%f]"
inline constexpr char kLUV[] = "\x8d\xb6\x96\xcaUV [%f,%f]";
// "右面UV [%f,%f]"
inline constexpr char kRUV[] = "\x89\x45\x96\xcaUV [%f,%f]";
// "PNT-DIST(左面)"
inline constexpr char kDistL[] = "PNT-DIST(\x8d\xb6\x96\xca)";
// "PNT-DIST(右面)"
inline constexpr char kDistR[] = "PNT-DIST(\x89\x45\x96\xca)";
// "境界線(KQglbPlyDiv)"
inline constexpr char kPlyDivCrv[] = "\x8b\xab\x8a\x45\x90\xfc(KQglbPlyDiv)";
// "## オリジナルの点数 = %d ##"
inline constexpr char kOrgCnt[] = "## \x83I\x83\x8a\x83W\x83i\x83\x8b\x82\xcc\x93_\x90\x94 = %d ##";
// "## 間引き後の点数 = %d ##"
inline constexpr char kThinCnt[] = "## \x8a\xd4\x88\xf8\x82\xab\x8c\xe3\x82\xcc\x93_\x90\x94 = %d ##";
// "(%d) 座標値 ：%f %f %f"
inline constexpr char kPntLst[] = "(%d) \x8d\xc0\x95W\x92l \x81\x46%f %f %f";
// "##### 折れ線点数(IN) = [%d] #####"
inline constexpr char kPlyIn[] = "##### \x90\xdc\x82\xea\x90\xfc\x93_\x90\x94(IN) = [%d] #####";
// "##### 折れ線点数(OUT) = [%d] #####"
inline constexpr char kPlyOut[] = "##### \x90\xdc\x82\xea\x90\xfc\x93_\x90\x94(OUT) = [%d] #####";
// "ガウジ位置(点)：%f %f %f DOT：%f"
inline constexpr char kGauPnt[] = "\x83K\x83\x45\x83W\x88\xca\x92u(\x93_)\x81\x46%f %f %f DOT\x81\x46%f";
// "ガウジ位置(UV_L)：%f %f DOT：%f"
inline constexpr char kGauUVL[] = "\x83K\x83\x45\x83W\x88\xca\x92u(UV_L)\x81\x46%f %f DOT\x81\x46%f";
// "ガウジ位置(UV_R)：%f %f DOT：%f"
inline constexpr char kGauUVR[] = "\x83K\x83\x45\x83W\x88\xca\x92u(UV_R)\x81\x46%f %f DOT\x81\x46%f";
// "削除数過多 %d -> %d\n"
inline constexpr char kTooMany[] = "\x8d\xed\x8f\x9c\x90\x94\x89\xdf\x91\xbd %d -> %d\x0a";
// "## 補正後の点数 = %d ##"
inline constexpr char kFixCnt[] = "## \x95\xe2\x90\xb3\x8c\xe3\x82\xcc\x93_\x90\x94 = %d ##";

}  // namespace kq::bndsjis

#endif
