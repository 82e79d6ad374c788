#pragma once
// The shared game state of one run: made on first access, never saved, never replaced.

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class GameManager {
 public:
  /// The one record of the run.
  static GameManager& instance();

  std::int32_t sceneNumber = 0;  ///< where the loading screen goes next
  std::int32_t adCheck = 0;      ///< visits of the loading screen this run
  std::int32_t count_pc1 = 0;
  std::int32_t count_pc2 = 0;
  bool check_1 = false, check_2 = false, check_3 = false, check_4 = false;
  bool check_5 = false, check_6 = false, check_7 = false, check_8 = false;
  bool egg1_check = false, egg2_check = false, egg3_check = false;
  bool b_ExitDialogEnable = false;

  // Declared by the record; nothing in the game reads them.
  bool b_FirstTimeGame = false, b_IsFirstTime = false, b_ratingDialogShown = false;
  bool b_OneDirtDone = false, b_TwoDirtDone = false, b_ThreeDirtDone = false;
  bool b_FourDirtDone = false, b_FiveDirtDone = false, b_SixDirtDone = false;
  bool b_DirstCompleted = false;
  bool b_SecondTyreDone = false, b_ThirdTyreDone = false, b_FirstTyreDone = false;
  bool b_AllTyreDone = false;
  bool b_SoapFirstPos = false, b_SoapCompleted = false, b_SoapUpdateStopper = false;
  bool b_WaterShowerDone = false, b_WaterShowerFirst = false, b_WaterCompleted = false;
  bool b_TowelDone = false, b_TowelCompleted = false;
  bool b_ShinerDone = false, b_ShinerCompleted = false;
  bool b_CrackFirstDone = false, b_CrackSecondDone = false, b_AllCrackDone = false;
  bool b_BtnEnabled = false;
  bool isCarrotEnabled = false;
  engine::Vec3 v_LastPosition;
  engine::Vec3 v_CurrentPosition;
  std::int32_t i_TruckNo = 1;
  std::int32_t i_TruckColorNo = 3;
  std::int32_t i_SelectedCar = 1;
  std::int32_t i_SelectedColor = 1;
  std::int32_t i_SelectedSticker = 0;
  std::int32_t i_SelectedAddon = 0;
  std::int32_t i_SelectedLight = 0;
  std::int32_t i_SelectedTyre = 1;
  std::int32_t i_SelectedSmiley = 0;
  std::int32_t i_SelectedBg = 0;
  float f_StickerX = 0, f_StickerY = 0, f_SmileyX = 0, f_SmileyY = 0, f_AddonX = 0, f_AddonY = 0;
  float f_SoapDummyValue = 0, f_ShowerDummyValue = 0;
  std::string s_DialogObjectName;
  engine::ObjectHandle HandObject;

  /// Back to the values of a fresh launch (tests that play several "runs" in one process).
  static void reset_for_new_run();

 private:
  GameManager() = default;
};

}  // namespace game
