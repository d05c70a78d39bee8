#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class RecordingCanvas;

// Border line widths in design pixels by width index: thin, normal, thick.
inline constexpr std::array<std::int32_t, 3> FrameWidths{2, 6, 10};

// The border and background of a framed object (free text, picture, sender block). Its owner
// listens to the two change events to drop what it has cached; a settings dialog edits a copy
// and assigns it back.
class TRectFrame {
public:
    using ChangeEvent = std::function<void(TRectFrame& Sender)>;

    // All settings 0; the event handlers stay.
    void Init();
    // Paints border and fill into Rect, Scale turning design pixels into the target's, and
    // gives the content rectangle inside the border.
    void Paint(QPainter& Canvas, const TRect& Rect, TRect& Inner, double Scale) const;
    // The same into an object's recorded content (the canvas's pen and brush stay as they were).
    void Paint(RecordingCanvas& Canvas, const TRect& Rect, TRect& Inner, double Scale) const;
    // The content rectangle for an outer rectangle, without painting.
    void GetInnerRect(const TRect& Rect, TRect& Inner, double Scale) const;
    // The outer rectangle for a content rectangle in design pixels. Its own approximation, not
    // the inverse of GetInnerRect.
    void GetOuterRect(const TRect& Inner, TRect& Rect) const;
    // Takes every setting, then tells the owner which of the two groups changed.
    void Assign(const TRectFrame& Source);
    void LoadFromStream(ObjectRecordReader& Stream);
    void SaveToStream(ObjectRecordWriter& Stream) const;

    std::uint8_t GetBorder() const { return Border; }
    std::uint8_t GetDoubleLine() const { return DoubleLine; }
    std::uint8_t GetRoundCorner() const { return RoundCorner; }
    std::uint8_t GetWidthIndex() const { return WidthIndex; }
    std::int32_t GetBorderColor() const { return BorderColor; }
    std::uint8_t GetFill() const { return Fill; }
    std::int32_t GetFillColor() const { return FillColor; }
    void SetBorder(std::uint8_t Value) { setBorderSetting(Border, Value); }
    void SetDoubleLine(std::uint8_t Value) { setBorderSetting(DoubleLine, Value); }
    void SetRoundCorner(std::uint8_t Value) { setBorderSetting(RoundCorner, Value); }
    void SetWidthIndex(std::uint8_t Value) { setBorderSetting(WidthIndex, Value); }
    void SetBorderColor(std::int32_t Value) { setBorderSetting(BorderColor, Value); }
    void SetFill(std::uint8_t Value) { setFillSetting(Fill, Value); }
    void SetFillColor(std::int32_t Value) { setFillSetting(FillColor, Value); }

    ChangeEvent OnChange;
    ChangeEvent OnFillChange;

private:
    // What Paint draws, in order: the fill or outlined shapes with their pens and brushes.
    std::vector<PathItem> paintItems(const TRect& Rect, TRect& Inner, double Scale) const;
    template <typename T> void setBorderSetting(T& field, T value) {
        setAndTell(field, value, OnChange);
    }
    template <typename T> void setFillSetting(T& field, T value) {
        setAndTell(field, value, OnFillChange);
    }
    template <typename T> void setAndTell(T& field, T value, const ChangeEvent& event) {
        if (field == value)
            return;
        field = value;
        if (event)
            event(*this);
    }
    // A width index outside the table counts as thin, so a damaged record cannot reach beyond it.
    std::int32_t frameWidth() const {
        return FrameWidths[WidthIndex < FrameWidths.size() ? WidthIndex : 0];
    }

    std::uint8_t Border = 0;
    std::uint8_t DoubleLine = 0;
    std::uint8_t RoundCorner = 0;
    std::uint8_t WidthIndex = 0;
    std::int32_t BorderColor = 0;
    std::uint8_t Fill = 0;
    std::int32_t FillColor = 0;
};
