// Shift-JIS texts of the host utilities' trace lines, kept as bytes: they
// pass to the trace unchanged.
#ifndef KQGLB_ANA_UTIL_SJIS_H
#define KQGLB_ANA_UTIL_SJIS_H

namespace kq::utl {

// "線情報"
inline constexpr char kSenJoho[] = "\x90\xfc\x8f\xee\x95\xf1";
// "面情報"
inline constexpr char kMenJoho[] = "\x96\xca\x8f\xee\x95\xf1";
// "経路点列数 ="
inline constexpr char kPthCnt[] = "\x8co\x98H\x93_\x97\xf1\x90\x94 =";
// "経路点データ = %f,%f,%f"
inline constexpr char kPthDat[] = "\x8co\x98H\x93_\x83" "f\x81[\x83^ = %f,%f,%f";
// "自由曲線"
inline constexpr char kJiyuKyokusen[] = "\x8e\xa9\x97R\x8b\xc8\x90\xfc";
// "折れ角度トレランス[%f]"
inline constexpr char kOreTol[] = "\x90\xdc\x82\xea\x8ap\x93x\x83g\x83\x8c\x83\x89\x83\x93\x83X[%f]";
// "折れ角度[%f]"
inline constexpr char kOreAng[] = "\x90\xdc\x82\xea\x8ap\x93x[%f]";
// "分割位置数[%d]"
inline constexpr char kDivCnt[] = "\x95\xaa\x8a\x84\x88\xca\x92u\x90\x94[%d]";
// "分割位置番号 = "
inline constexpr char kDivNo[] = "\x95\xaa\x8a\x84\x88\xca\x92u\x94\xd4\x8d\x86 = ";
// "距離 ="
inline constexpr char kKyori[] = "\x8b\x97\x97\xa3 =";
// "間引き後の経路点数 ="
inline constexpr char kFarCnt[] = "\x8a\xd4\x88\xf8\x82\xab\x8c\xe3\x82\xcc\x8co\x98H\x93_\x90\x94 =";
// "間引き後経路点データ = %f,%f,%f"
inline constexpr char kFarDat[] = "\x8a\xd4\x88\xf8\x82\xab\x8c\xe3\x8co\x98H\x93_\x83" "f\x81[\x83^ = %f,%f,%f";
// "同一点"
inline constexpr char kDouitsu[] = "\x93\xaf\x88\xea\x93_";
// "工具中心点数 = %d"
inline constexpr char kTcCnt[] = "\x8dH\x8b\xef\x92\x86\x90S\x93_\x90\x94 = %d";
// "第%d番目 = %f,%f,%f"
inline constexpr char kNth[] = "\x91\xe6%d\x94\xd4\x96\xda = %f,%f,%f";
// "接触点数 = %d"
inline constexpr char kCtCnt[] = "\x90\xda\x90G\x93_\x90\x94 = %d";
// "第%d番目 = %f, %f, %f"
inline constexpr char kNthC[] = "\x91\xe6%d\x94\xd4\x96\xda = %f, %f, %f";
// "図形区分: %d, 回転方向: %d"
inline constexpr char kKubun[] = "\x90}\x8c`\x8b\xe6\x95\xaa: %d, \x89\xf1\x93]\x95\xfb\x8c\xfc: %d";
// "FkVecPlnNrm: 法線ベクトルを求めるのに失敗した"
inline constexpr char kPlnNrmFail[] = "FkVecPlnNrm: \x96@\x90\xfc\x83x\x83N\x83g\x83\x8b\x82\xf0\x8b\x81\x82\xdf\x82\xe9\x82\xcc\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xbd";
// "FkArcCrvCre: 円弧を求めるのに失敗した"
inline constexpr char kArcFail[] = "FkArcCrvCre: \x89~\x8c\xca\x82\xf0\x8b\x81\x82\xdf\x82\xe9\x82\xcc\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xbd";
// "中心から始点または終点へのベクトルと法線ベクトルが直交していない"
inline constexpr char kNotSquare[] = "\x92\x86\x90S\x82\xa9\x82\xe7\x8en\x93_\x82\xdc\x82\xbd\x82\xcd\x8fI\x93_\x82\xd6\x82\xcc\x83x\x83N\x83g\x83\x8b\x82\xc6\x96@\x90\xfc\x83x\x83N\x83g\x83\x8b\x82\xaa\x92\xbc\x8c\xf0\x82\xb5\x82\xc4\x82\xa2\x82\xc8\x82\xa2";
// "FkLinCrvCre: 失敗"
inline constexpr char kLinFail[] = "FkLinCrvCre: \x8e\xb8\x94s";
// "mesh終了"
inline constexpr char kMeshEnd[] = "mesh\x8fI\x97\xb9";
// "vtxidそと　 "
inline constexpr char kVtxSoto[] = "vtxid\x82\xbb\x82\xc6\x81@ ";
// "vtxidなか "
inline constexpr char kVtxNaka[] = "vtxid\x82\xc8\x82\xa9 ";

}  // namespace kq::utl

#endif
