#include "tools/calc_report.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tools/value_parsers.h"

namespace ovalith::calc {

std::optional<std::int64_t> DaysOnDisk(std::int64_t diskGb, WideInt totalKbps) {
    if (totalKbps <= 0) {
        return std::nullopt;
    }
    // A day at 1 kbit/s fills 86,400 / 8,000,000 GB = 27 / 2,500 GB.
    const WideInt days = WideInt{diskGb} * 2500 / (totalKbps * 27);
    return static_cast<std::int64_t>(days);
}

void AppendTextReport(OutputBuffer& out, const CapacityResult& result,
                      std::optional<std::int64_t> diskGb) {
    out.Append("Per camera: ");
    out.AppendNumber(std::int64_t{result.perCameraKbps});
    out.Append(" kbit/s\nTotal: ");
    out.AppendNumber(result.totalKbps);
    out.Append(" kbit/s\nStorage: ");
    out.AppendNumber(result.storageGB);
    out.Append(" GB\n");
    if (diskGb) {
        out.Append("Days on ");
        out.AppendNumber(*diskGb);
        out.Append(" GB: ");
        const auto days = DaysOnDisk(*diskGb, result.totalKbps);
        out.Append(days ? std::to_string(*days) : std::string("unlimited"));
        out.Append('\n');
    }
}

void AppendJsonReport(OutputBuffer& out, const CapacityInputs& inputs, const CapacityResult& result,
                      std::optional<std::int64_t> diskGb, bool withDiskSize) {
    nlohmann::ordered_json object;
    object["codec"] = CodecName(inputs.encodeMode);
    object["standard"] = StandardName(inputs.videoStandard);
    object["resolution"] = ResolutionName(inputs.resolution);
    object["quality"] = QualityName(inputs.quality);
    object["cameras"] = inputs.cameraCount;
    object["fps"] = inputs.frameRate;
    object["days"] = inputs.days;
    object["gop"] = inputs.gop;
    object["per_camera_kbps"] = result.perCameraKbps;
    object["total_kbps"] = result.totalKbps;
    object["storage_gb"] = result.storageGB;
    if (diskGb) {
        if (withDiskSize) {
            object["disk_gb"] = *diskGb;
        }
        const auto days = DaysOnDisk(*diskGb, result.totalKbps);
        object["disk_days"] = days ? nlohmann::ordered_json(*days) : nlohmann::ordered_json();
    }
    out.Append(object.dump());
}

}  // namespace ovalith::calc
