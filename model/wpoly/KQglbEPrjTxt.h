// Trace texts of the working-polyline and mesh-projection functions, in
// the system's own Shift-JIS wording; the comment shows each text.
#ifndef KQGLB_MODEL_EPRJTXT_H
#define KQGLB_MODEL_EPRJTXT_H

namespace kq::txt {

// #####  中間折れ線１の印書  #####
inline constexpr char kTxtPly1[] = "#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82P\x82\xcc\x88\xf3\x8f\x91  #####";
// #####  中間折れ線１．５の印書  #####
inline constexpr char kTxtPly15[] = "#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82P\x81" "D\x82T\x82\xcc\x88\xf3\x8f\x91  #####";
// #####  中間折れ線２の印書  #####
inline constexpr char kTxtPly2[] = "#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82Q\x82\xcc\x88\xf3\x8f\x91  #####";
// 折れ線点データ数：%d
inline constexpr char kTxtSnpCnt[] = "\x90\xdc\x82\xea\x90\xfc\x93_\x83" "f\x81[\x83^\x90\x94\x81" "F%d";
// 点番号 境界線  線上パラメタ   面上パラメタ(U,V)           境界線ID  頂点ID  オリジ 縮退 outflg
inline constexpr char kTxtSnpHd1[] = "\x93_\x94\xd4\x8d\x86 \x8b\xab\x8a" "E\x90\xfc  \x90\xfc\x8f\xe3\x83p\x83\x89\x83\x81\x83^   \x96\xca\x8f\xe3\x83p\x83\x89\x83\x81\x83^(U,V)           \x8b\xab\x8a" "E\x90\xfcID  \x92\xb8\x93_ID  \x83I\x83\x8a\x83W \x8fk\x91\xde outflg";
//  [  座標値X    座標値Y    座標値Z  ] [ 面法線X  面法線Y  面法線Z ] 位相タイプ ID  境界点
inline constexpr char kTxtSnpHd2[] = " [  \x8d\xc0\x95W\x92lX    \x8d\xc0\x95W\x92lY    \x8d\xc0\x95W\x92lZ  ] [ \x96\xca\x96@\x90\xfcX  \x96\xca\x96@\x90\xfcY  \x96\xca\x96@\x90\xfcZ ] \x88\xca\x91\x8a\x83^\x83" "C\x83v ID  \x8b\xab\x8a" "E\x93_";
// 境界線点 [%10.8f %10.8f %10.8f]
inline constexpr char kTxtFcPnt[] = "\x8b\xab\x8a" "E\x90\xfc\x93_ [%10.8f %10.8f %10.8f]";
// 投影フェイス判定：３次元判定で上側フェイス
inline constexpr char kTxtFcSel3U[] = "\x93\x8a\x89" "e\x83t\x83" "F\x83" "C\x83X\x94\xbb\x92\xe8\x81" "F\x82R\x8e\x9f\x8c\xb3\x94\xbb\x92\xe8\x82\xc5\x8f\xe3\x91\xa4\x83t\x83" "F\x83" "C\x83X";
// 投影フェイス判定：３次元判定で下側フェイス
inline constexpr char kTxtFcSel3L[] = "\x93\x8a\x89" "e\x83t\x83" "F\x83" "C\x83X\x94\xbb\x92\xe8\x81" "F\x82R\x8e\x9f\x8c\xb3\x94\xbb\x92\xe8\x82\xc5\x89\xba\x91\xa4\x83t\x83" "F\x83" "C\x83X";
// 投影フェイス判定：２次元判定で上側フェイス
inline constexpr char kTxtFcSel2U[] = "\x93\x8a\x89" "e\x83t\x83" "F\x83" "C\x83X\x94\xbb\x92\xe8\x81" "F\x82Q\x8e\x9f\x8c\xb3\x94\xbb\x92\xe8\x82\xc5\x8f\xe3\x91\xa4\x83t\x83" "F\x83" "C\x83X";
// 投影フェイス判定：２次元判定で下側フェイス
inline constexpr char kTxtFcSel2L[] = "\x93\x8a\x89" "e\x83t\x83" "F\x83" "C\x83X\x94\xbb\x92\xe8\x81" "F\x82Q\x8e\x9f\x8c\xb3\x94\xbb\x92\xe8\x82\xc5\x89\xba\x91\xa4\x83t\x83" "F\x83" "C\x83X";
// 投影点フェイス内判定：縮退フェイス内
inline constexpr char kTxtFcInDgn[] = "\x93\x8a\x89" "e\x93_\x83t\x83" "F\x83" "C\x83X\x93\xe0\x94\xbb\x92\xe8\x81" "F\x8fk\x91\xde\x83t\x83" "F\x83" "C\x83X\x93\xe0";
// 投影点フェイス内判定：フェイス内
inline constexpr char kTxtFcIn[] = "\x93\x8a\x89" "e\x93_\x83t\x83" "F\x83" "C\x83X\x93\xe0\x94\xbb\x92\xe8\x81" "F\x83t\x83" "F\x83" "C\x83X\x93\xe0";
// 投影点フェイス内判定：フェイス外
inline constexpr char kTxtFcOut[] = "\x93\x8a\x89" "e\x93_\x83t\x83" "F\x83" "C\x83X\x93\xe0\x94\xbb\x92\xe8\x81" "F\x83t\x83" "F\x83" "C\x83X\x8aO";
// フェイス内パラメタ：U=%12.8f V=%12.8f
inline constexpr char kTxtFcPrm[] = "\x83t\x83" "F\x83" "C\x83X\x93\xe0\x83p\x83\x89\x83\x81\x83^\x81" "FU=%12.8f V=%12.8f";
// ２次元フェイス内判定：フェイス内
inline constexpr char kTxtFc2In[] = "\x82Q\x8e\x9f\x8c\xb3\x83t\x83" "F\x83" "C\x83X\x93\xe0\x94\xbb\x92\xe8\x81" "F\x83t\x83" "F\x83" "C\x83X\x93\xe0";
// ２次元フェイス内判定：フェイス外
inline constexpr char kTxtFc2Out[] = "\x82Q\x8e\x9f\x8c\xb3\x83t\x83" "F\x83" "C\x83X\x93\xe0\x94\xbb\x92\xe8\x81" "F\x83t\x83" "F\x83" "C\x83X\x8aO";
// << メッシュ投影>> 点[%10.8f %10.8f %10.8f] タイプ:%d ID:%d
inline constexpr char kTxtFcRes[] = "<< \x83\x81\x83" "b\x83V\x83\x85\x93\x8a\x89" "e>> \x93_[%10.8f %10.8f %10.8f] \x83^\x83" "C\x83v:%d ID:%d";
// << メッシュ投影>> uv[%10.8f %10.8f]
inline constexpr char kTxtFcResUv[] = "<< \x83\x81\x83" "b\x83V\x83\x85\x93\x8a\x89" "e>> uv[%10.8f %10.8f]";
// 平面点 [%10.8f %10.8f %10.8f] 法線 [%8.6f %8.6f %8.6f]
inline constexpr char kTxtFcPln[] = "\x95\xbd\x96\xca\x93_ [%10.8f %10.8f %10.8f] \x96@\x90\xfc [%8.6f %8.6f %8.6f]";
// 平面投影結果:%d 距離:%10.8f
inline constexpr char kTxtFcPlnRes[] = "\x95\xbd\x96\xca\x93\x8a\x89" "e\x8c\x8b\x89\xca:%d \x8b\x97\x97\xa3:%10.8f";
// フェイス投影結果:%d 投影点[%10.8f %10.8f %10.8f]
inline constexpr char kTxtFcPrj[] = "\x83t\x83" "F\x83" "C\x83X\x93\x8a\x89" "e\x8c\x8b\x89\xca:%d \x93\x8a\x89" "e\x93_[%10.8f %10.8f %10.8f]";
// 境界(%d)始点 [%10.8f %10.8f %10.8f]
inline constexpr char kTxtEdgSt3[] = "\x8b\xab\x8a" "E(%d)\x8en\x93_ [%10.8f %10.8f %10.8f]";
// 境界(%d)終点 [%10.8f %10.8f %10.8f]
inline constexpr char kTxtEdgEd3[] = "\x8b\xab\x8a" "E(%d)\x8fI\x93_ [%10.8f %10.8f %10.8f]";
// ベクトル [%10.8f %10.8f %10.8f] 長さ:%10.8f
inline constexpr char kTxtVec3[] = "\x83x\x83N\x83g\x83\x8b [%10.8f %10.8f %10.8f] \x92\xb7\x82\xb3:%10.8f";
// 最近点(%d)結果:%d パラメタ:%10.8f 距離:%10.8f
inline constexpr char kTxtNear[] = "\x8d\xc5\x8b\xdf\x93_(%d)\x8c\x8b\x89\xca:%d \x83p\x83\x89\x83\x81\x83^:%10.8f \x8b\x97\x97\xa3:%10.8f";
// 最近点:%d 距離:%10.8f 位置:%d
inline constexpr char kTxtNearWin[] = "\x8d\xc5\x8b\xdf\x93_:%d \x8b\x97\x97\xa3:%10.8f \x88\xca\x92u:%d";
// 境界(%d) 始点[%10.8f %10.8f] 終点[%10.8f %10.8f]
inline constexpr char kTxtEdg2[] = "\x8b\xab\x8a" "E(%d) \x8en\x93_[%10.8f %10.8f] \x8fI\x93_[%10.8f %10.8f]";
// ベクトル [%10.8f %10.8f] 長さ:%10.8f
inline constexpr char kTxtVec2[] = "\x83x\x83N\x83g\x83\x8b [%10.8f %10.8f] \x92\xb7\x82\xb3:%10.8f";
// 乗り移り点[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f]
inline constexpr char kTxtCrsPnt[] = "\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x93_[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f]";
// 乗り移り点タイプ:%d 位相タイプ:%d ID:%d 縮退:%d
inline constexpr char kTxtCrsTyp[] = "\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x93_\x83^\x83" "C\x83v:%d \x88\xca\x91\x8a\x83^\x83" "C\x83v:%d ID:%d \x8fk\x91\xde:%d";
// ### 境界線分 ###
inline constexpr char kTxtEdgLine[] = "### \x8b\xab\x8a" "E\x90\xfc\x95\xaa ###";
// ### 区間線分 ###
inline constexpr char kTxtSegLine[] = "### \x8b\xe6\x8a\xd4\x90\xfc\x95\xaa ###";
// 2D乗り移り点[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f] 
inline constexpr char kTxtCrs2[] = "2D\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x93_[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f] ";
// 3D乗り移り点[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f] 
inline constexpr char kTxtCrs3[] = "3D\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x93_[%10.6f %10.6f %10.6f] uv[%10.6f %10.6f] ";
// 乗り移りタイプ:%d 位相タイプ:%d ID:%d 縮退:%d
inline constexpr char kTxtCrsKnd[] = "\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x83^\x83" "C\x83v:%d \x88\xca\x91\x8a\x83^\x83" "C\x83v:%d ID:%d \x8fk\x91\xde:%d";
// 最近点 ステータス:%d パラメタ:%10.8f 距離:%10.8f
inline constexpr char kTxtNearSts[] = "\x8d\xc5\x8b\xdf\x93_ \x83X\x83" "e\x81[\x83^\x83X:%d \x83p\x83\x89\x83\x81\x83^:%10.8f \x8b\x97\x97\xa3:%10.8f";
// 乗り移り点 [%10.6f %10.6f %10.6f] タイプ:%d ID:%d 縮退:%d
inline constexpr char kTxtPfRes[] = "\x8f\xe6\x82\xe8\x88\xda\x82\xe8\x93_ [%10.6f %10.6f %10.6f] \x83^\x83" "C\x83v:%d ID:%d \x8fk\x91\xde:%d";
// << 縮退点登録 >> タイプ:%d  ID:%d outflg:%d
inline constexpr char kTxtPolPnt[] = "<< \x8fk\x91\xde\x93_\x93o\x98^ >> \x83^\x83" "C\x83v:%d  ID:%d outflg:%d";
// 縮退情報  us:%d ue:%d vs:%d ve:%d  縮退方向:%d  UV[%d,%d]
inline constexpr char kTxtPolDgn[] = "\x8fk\x91\xde\x8f\xee\x95\xf1  us:%d ue:%d vs:%d ve:%d  \x8fk\x91\xde\x95\xfb\x8c\xfc:%d  UV[%d,%d]";
// 前点(%d) タイプ:%d  outflg:%d ID:%d  UV[%d,%d]  メッシュ:%d
inline constexpr char kTxtPolPrv[] = "\x91O\x93_(%d) \x83^\x83" "C\x83v:%d  outflg:%d ID:%d  UV[%d,%d]  \x83\x81\x83" "b\x83V\x83\x85:%d";
// 後点(%d) タイプ:%d  outflg:%d ID:%d  UV[%d,%d]  メッシュ:%d
inline constexpr char kTxtPolNxt[] = "\x8c\xe3\x93_(%d) \x83^\x83" "C\x83v:%d  outflg:%d ID:%d  UV[%d,%d]  \x83\x81\x83" "b\x83V\x83\x85:%d";
// 登録 数:%d  始点:%d  終点:%d
inline constexpr char kTxtPolRun[] = "\x93o\x98^ \x90\x94:%d  \x8en\x93_:%d  \x8fI\x93_:%d";
// 登録(%d) outflg:%d ID:%d  UV[%12.8f %12.8f]
inline constexpr char kTxtPolAdd[] = "\x93o\x98^(%d) outflg:%d ID:%d  UV[%12.8f %12.8f]";
// << フェイス投影 >> 始点タイプ:%d 始点ID:%d 終点タイプ:%d 終点ID:%d
inline constexpr char kTxtFcWalk[] = "<< \x83t\x83" "F\x83" "C\x83X\x93\x8a\x89" "e >> \x8en\x93_\x83^\x83" "C\x83v:%d \x8en\x93_ID:%d \x8fI\x93_\x83^\x83" "C\x83v:%d \x8fI\x93_ID:%d";
// << フェイス投影(retryFlag = %d) >> 前点タイプ:%d 前点ID:%d 現点タイプ:%d 現ID:%d
inline constexpr char kTxtFcRetry[] = "<< \x83t\x83" "F\x83" "C\x83X\x93\x8a\x89" "e(retryFlag = %d) >> \x91O\x93_\x83^\x83" "C\x83v:%d \x91O\x93_ID:%d \x8c\xbb\x93_\x83^\x83" "C\x83v:%d \x8c\xbbID:%d";
// 候補(%d) フェイス:%d 境界:%d 始点:%d 終点:%d タイプ:%d 外周:%d 縮退:%d
inline constexpr char kTxtCand1[] = "\x8c\xf3\x95\xe2(%d) \x83t\x83" "F\x83" "C\x83X:%d \x8b\xab\x8a" "E:%d \x8en\x93_:%d \x8fI\x93_:%d \x83^\x83" "C\x83v:%d \x8aO\x8e\xfc:%d \x8fk\x91\xde:%d";
//          フェイス上下:%d 基準境界:%d 左下:%d 右下:%d 左上:%d 右上:%d
inline constexpr char kTxtCand2[] = "         \x83t\x83" "F\x83" "C\x83X\x8f\xe3\x89\xba:%d \x8a\xee\x8f\x80\x8b\xab\x8a" "E:%d \x8d\xb6\x89\xba:%d \x89" "E\x89\xba:%d \x8d\xb6\x8f\xe3:%d \x89" "E\x8f\xe3:%d";
// 直線1はx一定、直線2はx一定
inline constexpr char kTxtXLin11[] = "\x92\xbc\x90\xfc" "1\x82\xcdx\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdx\x88\xea\x92\xe8";
// 直線1はx一定、直線2はy一定
inline constexpr char kTxtXLin12[] = "\x92\xbc\x90\xfc" "1\x82\xcdx\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdy\x88\xea\x92\xe8";
// 直線1はx一定、直線2はxy一定でない
inline constexpr char kTxtXLin10[] = "\x92\xbc\x90\xfc" "1\x82\xcdx\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2";
// 直線1はy一定、直線2はx一定
inline constexpr char kTxtXLin21[] = "\x92\xbc\x90\xfc" "1\x82\xcdy\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdx\x88\xea\x92\xe8";
// 直線1はy一定、直線2はy一定
inline constexpr char kTxtXLin22[] = "\x92\xbc\x90\xfc" "1\x82\xcdy\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdy\x88\xea\x92\xe8";
// 直線1はy一定、直線2はxy一定でない
inline constexpr char kTxtXLin20[] = "\x92\xbc\x90\xfc" "1\x82\xcdy\x88\xea\x92\xe8\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2";
// 直線1はxy一定でない、直線2はx一定
inline constexpr char kTxtXLin01[] = "\x92\xbc\x90\xfc" "1\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdx\x88\xea\x92\xe8";
// 直線1はxy一定でない、直線2はy一定
inline constexpr char kTxtXLin02[] = "\x92\xbc\x90\xfc" "1\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdy\x88\xea\x92\xe8";
// 直線1はxy一定でない、直線2はxy一定でない
inline constexpr char kTxtXLin00[] = "\x92\xbc\x90\xfc" "1\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2\x81" "A\x92\xbc\x90\xfc" "2\x82\xcdxy\x88\xea\x92\xe8\x82\xc5\x82\xc8\x82\xa2";

}  // namespace kq::txt

#endif
