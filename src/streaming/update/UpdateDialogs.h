#pragma once

/// A dialog of the hot update, as ids of the string table.
struct UpdateDialog {
    int title;
    int content;
    int button;
    /// 0 for none.
    int secondButton = 0;
};

namespace UpdateDialogs {

constexpr int kConfirm = 250023;
constexpr int kLeave = 250077;
constexpr int kRetry = 600210;

constexpr UpdateDialog kCannotUpdate = {600341, 600343, kConfirm};
constexpr UpdateDialog kFileMapFailed = {600341, 600342, kRetry};
constexpr UpdateDialog kNetworkRetry = {600341, 600343, kRetry};
constexpr UpdateDialog kNetworkGiveUp = {600341, 600343, kLeave};
constexpr UpdateDialog kDiskRetry = {600355, 600356, kRetry};
constexpr UpdateDialog kDiskGiveUp = {600355, 600356, kLeave};
constexpr UpdateDialog kLargeDownload = {600339, 600340, kConfirm};
constexpr UpdateDialog kMobileData = {600339, 600333, kConfirm, kLeave};

}  // namespace UpdateDialogs
