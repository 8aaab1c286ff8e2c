#include "fpgui/layout.h"

#include <charconv>
#include <string>

#include "imagereg/image_registry.h"

namespace {

constexpr const char* tag_key = "vq-tag";

void add_class(GtkWidget* widget, const char* style) {
  if (style) gtk_style_context_add_class(gtk_widget_get_style_context(widget), style);
}

// A CSS length; to_chars writes the point whatever the host's locale.
std::string px(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end) + "px";
}

// Colours of the layout tables as CSS; "Segoe UI" is named first for machines that have it,
// the condensed DejaVu face keeps the fixed-width labels inside their boxes elsewhere. Text
// colours are given for enabled widgets only, so that disabled ones keep the theme's dimmed look.
// Sizes in pixels are scaled here: GTK does not scale CSS pixels with the resolution.
std::string style_sheet(const DpiScaling& scaling) {
  const std::string family = "font-family: \"Segoe UI\", \"DejaVu Sans Condensed\", sans-serif;";
  const std::string spacing = px(ButtonSpacing(scaling));
  // The sheets start 24 pixels (scaled) below the notebook's top; the strip adds one pixel of
  // border below the tabs.
  const std::string tab_height = px(Scaled(24, scaling) - 1);
  // The theme draws the spin edits' signs at GTK's fixed 16-pixel icon size, whatever the CSS
  // says, and a transform would only blur that picture: the signs are drawn as background images
  // at the scaled size instead, and the built-in ones not at all (a transform that cannot be
  // inverted is not drawn).
  const std::string sign = px(Scaled(16, scaling));
  // The check indicator is 16 pixels square, its one-pixel frame included.
  const std::string indicator = px(Scaled(16, scaling) - 2);
  return "#Form1 { background-color: #D5D2CD; " + family + " font-size: 10pt; }\n"
         "#ALL_Pages, #ALL_Pages > header { background-color: #D5D2CD; }\n"
         "#ALL_Pages > header tab { min-height: " + tab_height + "; padding: 0 " +
         px(Scaled(4, scaling)) + "; color: #404040; background-color: #D5D2CD; }\n"
         "#ALL_Pages > header tab:checked { background-color: #FFFFFF; color: #000000; }\n"
         "#ALL_Pages > stack { background-color: #FFFFFF; }\n"
         "label { " + family + " font-size: 9pt; }\n"
         "label:not(:disabled) { color: #000000; }\n"
         "label.vq-bold { font-weight: bold; }\n"
         "label.vq-message { font-size: 10pt; font-weight: bold; color: #FF0000; }\n"
         "label.vq-connected { font-weight: bold; color: #008000; }\n"
         "button.vq-text { background: #D5D2CD; padding: 0; min-height: 0; min-width: 0; }\n"
         "button.vq-text:not(:disabled) { color: #000000; }\n"
         "button.vq-text label { font-size: 10pt; }\n"
         "button.vq-image { background: #D5D2CD; padding: " + spacing + "; min-height: 0;"
         " min-width: 0; }\n"
         // Narrow spin edits: the theme's are twice as wide as the layout's 47 pixels.
         "spinbutton { min-height: 0; background: #FFFFFF; }\n"
         "spinbutton entry { min-height: 0; min-width: 0; padding: 0 1px; " + family +
         " font-size: 9pt; }\n"
         "spinbutton button { min-height: 0; min-width: " + sign + "; padding: 0; border-width: 0 0 0 1px;"
         " background-repeat: no-repeat; background-position: center; background-size: " + sign + " " +
         sign + "; -gtk-icon-transform: scale(0); }\n"
         "spinbutton button.up { background-image: -gtk-icontheme(\"list-add-symbolic\"); }\n"
         "spinbutton button.down { background-image: -gtk-icontheme(\"list-remove-symbolic\"); }\n"
         "checkbutton { padding: 0; }\n"
         "checkbutton check { margin: 0; border-width: 1px; min-width: " + indicator + "; min-height: " +
         indicator + "; }\n"
         "button.link label { font-size: 9pt; }\n";
}

}  // namespace

GtkWidget* PageBuilder::put(GtkWidget* widget, const char* name, int left, int top, int width,
                            int height) const {
  gtk_widget_set_name(widget, name);
  gtk_widget_set_size_request(widget, width < 0 ? -1 : Scaled(width, scaling_),
                              height < 0 ? -1 : Scaled(height, scaling_));
  gtk_fixed_put(GTK_FIXED(fixed_), widget, Scaled(left, scaling_), Scaled(top, scaling_));
  gtk_widget_show(widget);
  return widget;
}

GtkWidget* MakeLabel(const char* text, const char* style, float xalign) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), xalign);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  add_class(label, style);
  return label;
}

GtkWidget* MakeSpinCaption(const char* text, const DpiScaling& scaling) {
  GtkWidget* label = MakeLabel(text);
  // Half a pixel, scaled, in Pango's units: CSS letter spacing takes whole pixels only.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes,
                         pango_attr_letter_spacing_new(RoundHalfEven(-0.5 * scaling.scale * PANGO_SCALE)));
  gtk_label_set_attributes(GTK_LABEL(label), attributes);
  pango_attr_list_unref(attributes);
  return label;
}

GtkWidget* MakeWrappedLabel(const char* text) {
  GtkWidget* label = MakeLabel(text);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 1);  // wrap at the width given, not wider
  return label;
}

GtkWidget* MakeMessageLabel(const char* text) {
  GtkWidget* label = MakeLabel(text, "vq-message");
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  return label;
}

GtkWidget* MakeTextButton(const char* text) {
  GtkWidget* button = gtk_button_new_with_label(text);
  add_class(button, "vq-text");
  return button;
}

GtkWidget* MakeImageButton(const char* image_name) {
  GtkWidget* button = gtk_button_new();
  // Given to GTK as a pixbuf: only a pixbuf image takes the theme's dimmed look while disabled.
  if (cairo_surface_t* picture = ResourceImage(image_name)) {
    if (GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(picture, 0, 0, cairo_image_surface_get_width(picture),
                                                        cairo_image_surface_get_height(picture))) {
      gtk_button_set_image(GTK_BUTTON(button), gtk_image_new_from_pixbuf(pixbuf));
      g_object_unref(pixbuf);
    }
  }
  gtk_button_set_always_show_image(GTK_BUTTON(button), TRUE);
  add_class(button, "vq-image");
  return button;
}

GtkWidget* MakePaintSurface() {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK);
  return area;
}

GtkWidget* MakeSpinEdit(int low, int high, int value) {
  GtkWidget* spin = gtk_spin_button_new_with_range(low, high, 1);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
  gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
  // A typed value outside the range is not taken over.
  gtk_spin_button_set_update_policy(GTK_SPIN_BUTTON(spin), GTK_UPDATE_IF_VALID);
  gtk_entry_set_width_chars(GTK_ENTRY(spin), 2);
  return spin;
}

GtkWidget* MakeCheckBox() { return gtk_check_button_new(); }

void SetTag(GtkWidget* widget, int tag) { g_object_set_data(G_OBJECT(widget), tag_key, GINT_TO_POINTER(tag)); }

int Tag(GtkWidget* widget) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), tag_key)); }

namespace {

void add_provider(GtkWidget* widget, gpointer provider) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), add_provider, provider);
}

}  // namespace

void InstallStyleSheet(GtkWidget* window, const DpiScaling& scaling) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, style_sheet(scaling).c_str(), -1, nullptr);
  // On each of the window's widgets, never on the screen: a GTK host keeps its own looks.
  add_provider(window, provider);
  g_object_unref(provider);
}
