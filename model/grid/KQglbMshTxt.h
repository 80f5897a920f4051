// Shift-JIS trace labels of the grid stages. They are the readers' own
// text and pass to the trace unchanged, so they are kept as bytes.
#ifndef KQGLB_MODEL_MSHTXT_H
#define KQGLB_MODEL_MSHTXT_H

namespace kq::mshtxt {

// "[%d,%d] パラメタ[%f,%f] 座標値[%f,%f,%f]"
inline constexpr char kVtxPnt[] = "[%d,%d] \x83p\x83\x89\x83\x81\x83^[%f,%f] \x8d\xc0\x95W\x92l[%f,%f,%f]";
// "#### 補正前頂点データ ####"
inline constexpr char kVtxPre[] = "#### \x95\xe2\x90\xb3\x91O\x92\xb8\x93_\x83" "f\x81[\x83^ ####";
// "#### 頂点データ ####"
inline constexpr char kVtxPost[] = "#### \x92\xb8\x93_\x83" "f\x81[\x83^ ####";
// "縮退フェイス:%d UV:%d"
inline constexpr char kVtxDgn[] = "\x8fk\x91\xde\x83t\x83" "F\x83" "C\x83X:%d UV:%d";
// "初期点 [%d %d]"
inline constexpr char kChkStart[] = "\x8f\x89\x8a\xfa\x93_ [%d %d]";
// "左下 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkLL[] = "\x8d\xb6\x89\xba \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "右下 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkLR[] = "\x89" "E\x89\xba \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "左上 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkUL[] = "\x8d\xb6\x8f\xe3 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "右上 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkUR[] = "\x89" "E\x8f\xe3 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "下側 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkLo[] = "\x89\xba\x91\xa4 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "上側 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkUp[] = "\x8f\xe3\x91\xa4 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "左側 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkLf[] = "\x8d\xb6\x91\xa4 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "右側 基準:%d 比較先:%d 反転:%d"
inline constexpr char kChkRt[] = "\x89" "E\x91\xa4 \x8a\xee\x8f\x80:%d \x94\xe4\x8ar\x90\xe6:%d \x94\xbd\x93]:%d";
// "#####  フェイスデータの印書  #####"
inline constexpr char kFacTtl[] = "#####  \x83t\x83" "F\x83" "C\x83X\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####";
// "#####  頂点データの印書  #####"
inline constexpr char kFacVtx[] = "#####  \x92\xb8\x93_\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####";

}  // namespace kq::mshtxt

#endif
