#pragma once
// The checked store: every saved game value is written twice, the value under its key and an
// enciphered copy under the key + "mh". A value whose copy is missing or does not decipher to it
// (edited by hand, or moved from another device) reads as "", and the caller falls back to its
// default. The cipher is a Vigenère cipher over banKyTu keyed by khoaBiMat, which the start-up
// load takes from the device's identifier; it stops casual edits, not a determined cheat.
//
// A value with characters outside banKyTu (a space, accents, other scripts) cannot be enciphered
// as it stands, so it is stored escaped into table characters behind kEscapedMark, a character
// the table lacks: the copy checks and the value comes back byte for byte. Values of table
// characters only are stored exactly as they are.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct SaveLoadData {
  static constexpr std::string_view kDefaultKey = "zOrV03";
  // Replaced before the first checked read or write of a launch (the start-up load).
  static inline std::string khoaBiMat{kDefaultKey};
  // Digits, lower-case and upper-case letters, then five marks; the order is part of the format.
  static constexpr std::string_view banKyTu =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;";
  static constexpr char kEscapedMark = '~';

  // Writes data under varName (and its copy when MaHoa) and flushes; false when the disk refused
  // the write (the store keeps it and writes it with the next save that succeeds).
  static bool SaveData(std::string_view varName, std::string_view data, bool MaHoa);
  // The value under varName; with MaHoa, "" unless its copy checks.
  static std::string LoadData(std::string_view varName, bool MaHoa);
  // Deletes varName and its copy, then flushes.
  static void DeleteVar(std::string_view varName);
  static void DeleteAllVar();

  static std::string MaHoaVigenere(std::string_view banro, std::string_view khoa);
  static std::string GiaiMaVigenere(std::string_view banma, std::string_view khoa);
  // The shift of each position of chuoi under khoa.
  static std::vector<int> ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa);

  // The key of a device: the first five characters of its identifier (padded from the default
  // key when the identifier is shorter).
  static std::string KeyOfDevice(std::string_view identifier);
  // Whether the value under varName has a copy that checks (an empty value has none).
  static bool CopyChecks(std::string_view varName);
  // The text stored for data: data itself when it is table characters only, else escaped.
  static std::string StoredForm(std::string_view data);
};
