#pragma once
// Local wall-clock date and time. Tests pin the clock with SetNowForTests.

#include <optional>

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday

  static DateTime Now();
  static void SetNowForTests(std::optional<DateTime> fixed);
  static bool IsValid(int year, int month, int day, int hour, int minute, int second);
  static int DaysInMonth(int year, int month);
};
