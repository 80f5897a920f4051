// Shift-JIS texts of the analyses' traces: the readers' own text, kept
// as bytes so that they pass to the trace unchanged.
#ifndef KQGLB_ANA_SJIS_H
#define KQGLB_ANA_SJIS_H

namespace kq::anasjis {

// "ワークメモリ解放する！"
inline constexpr char kWrkFree[] = "\x83\x8f\x81[\x83N\x83\x81\x83\x82\x83\x8a\x89\xf0\x95\xfa\x82\xb7\x82\xe9\x81I";
// "ワークメモリ解放完了！"
inline constexpr char kWrkFreed[] = "\x83\x8f\x81[\x83N\x83\x81\x83\x82\x83\x8a\x89\xf0\x95\xfa\x8a\xae\x97\xb9\x81I";
// "FACE%d(d:%f)  第1頂点:(%f, %f, %f)"
inline constexpr char kFacV1[] = "FACE%d(d:%f)  \x91\xe6" "1\x92\xb8\x93_:(%f, %f, %f)";
// "  第2頂点:(%f, %f, %f)"
inline constexpr char kFacV2[] = "  \x91\xe6" "2\x92\xb8\x93_:(%f, %f, %f)";
// "  第3頂点:(%f, %f, %f)"
inline constexpr char kFacV3[] = "  \x91\xe6" "3\x92\xb8\x93_:(%f, %f, %f)";
// "=-=-=-=  位相無し多面体データ  =-=-=-="
inline constexpr char kPhTitle[] = "=-=-=-=  \x88\xca\x91\x8a\x96\xb3\x82\xb5\x91\xbd\x96\xca\x91\xcc\x83" "f\x81[\x83^  =-=-=-=";
// "有効ループ判定処理での多面体"
inline constexpr char kPhLoop[] = "\x97L\x8c\xf8\x83\x8b\x81[\x83v\x94\xbb\x92\xe8\x8f\x88\x97\x9d\x82\xc5\x82\xcc\x91\xbd\x96\xca\x91\xcc";
// "多面体パッチ数 : %d"
inline constexpr char kPhNum[] = "\x91\xbd\x96\xca\x91\xcc\x83p\x83" "b\x83`\x90\x94 : %d";
// "=-=-=-= %d番目の多面体パッチデータ  =-=-=-="
inline constexpr char kPhPatTtl[] = "=-=-=-= %d\x94\xd4\x96\xda\x82\xcc\x91\xbd\x96\xca\x91\xcc\x83p\x83" "b\x83`\x83" "f\x81[\x83^  =-=-=-=";
// "頂点番号 座標値[X,Y,Z]"
inline constexpr char kPhVtxHdr[] = "\x92\xb8\x93_\x94\xd4\x8d\x86 \x8d\xc0\x95W\x92l[X,Y,Z]";
// "外周線分数：%d"
inline constexpr char kPhSegNum[] = "\x8aO\x8e\xfc\x90\xfc\x95\xaa\x90\x94\x81" "F%d";
// "(%d)番目の外周線分データ"
inline constexpr char kPhSegTtl[] = "(%d)\x94\xd4\x96\xda\x82\xcc\x8aO\x8e\xfc\x90\xfc\x95\xaa\x83" "f\x81[\x83^";
// "始終点パラメタ[sprm,eprm]"
inline constexpr char kPhSegPrm[] = "\x8en\x8fI\x93_\x83p\x83\x89\x83\x81\x83^[sprm,eprm]";
// "=-=-=-=  計算用平面データ  =-=-=-="
inline constexpr char kPhPlnTtl[] = "=-=-=-=  \x8cv\x8eZ\x97p\x95\xbd\x96\xca\x83" "f\x81[\x83^  =-=-=-=";
// "データセットフラグ: %d"
inline constexpr char kPhPlnFlg[] = "\x83" "f\x81[\x83^\x83Z\x83" "b\x83g\x83t\x83\x89\x83O: %d";
// "法線ベクトル      : [%6.4f,%6.4f,%6.4f]"
inline constexpr char kPhPlnNrm[] = "\x96@\x90\xfc\x83x\x83N\x83g\x83\x8b      : [%6.4f,%6.4f,%6.4f]";
// "=-=-=-=  計算用線分データ  =-=-=-="
inline constexpr char kPhLinTtl[] = "=-=-=-=  \x8cv\x8eZ\x97p\x90\xfc\x95\xaa\x83" "f\x81[\x83^  =-=-=-=";
// "+-+-+- 線分 (%5d) (%2d)"
inline constexpr char kPhLinNo[] = "+-+-+- \x90\xfc\x95\xaa (%5d) (%2d)";
// "(始 点)[%8.4f,%8.4f,%8.4f]"
inline constexpr char kPhLinSp[] = "(\x8en \x93_)[%8.4f,%8.4f,%8.4f]";
// "(終 点)[%8.4f,%8.4f,%8.4f]"
inline constexpr char kPhLinEp[] = "(\x8fI \x93_)[%8.4f,%8.4f,%8.4f]";

}  // namespace kq::anasjis

#endif
