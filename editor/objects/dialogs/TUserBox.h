#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

// The preview of a user panel: the panel as the terminal shows it for a
// user name and level. Setting a property to another value repaints it.
class TUserBox : public QWidget {
    Q_OBJECT
public:
    explicit TUserBox(QWidget *parent = nullptr);

    uint32_t FillColor() const { return m_fillColor; }
    uint32_t BorderColor() const { return m_borderColor; }
    uint32_t NameFillColor() const { return m_nameFillColor; }
    uint32_t NameBorderColor() const { return m_nameBorderColor; }
    uint32_t NameFontColor() const { return m_nameFontColor; }
    QString NameFontName() const { return m_nameFontName; }
    bool ZeigeEbene() const { return m_zeigeEbene; }
    uint32_t EbeneFillColor() const { return m_ebeneFillColor; }
    uint32_t EbeneBorderColor() const { return m_ebeneBorderColor; }
    uint32_t EbeneFontColor() const { return m_ebeneFontColor; }
    QString EbeneFontName() const { return m_ebeneFontName; }
    QString Benutzername() const { return m_benutzername; }
    int32_t Benutzerebene() const { return m_benutzerebene; }

    void setFillColor(uint32_t farbe) { setzen(m_fillColor, farbe); }
    void setBorderColor(uint32_t farbe) { setzen(m_borderColor, farbe); }
    void setNameFillColor(uint32_t farbe) { setzen(m_nameFillColor, farbe); }
    void setNameBorderColor(uint32_t farbe) { setzen(m_nameBorderColor, farbe); }
    void setNameFontColor(uint32_t farbe) { setzen(m_nameFontColor, farbe); }
    void setNameFontName(const QString &name) { setzen(m_nameFontName, name); }
    void setZeigeEbene(bool an) { setzen(m_zeigeEbene, an); }
    void setEbeneFillColor(uint32_t farbe) { setzen(m_ebeneFillColor, farbe); }
    void setEbeneBorderColor(uint32_t farbe) { setzen(m_ebeneBorderColor, farbe); }
    void setEbeneFontColor(uint32_t farbe) { setzen(m_ebeneFontColor, farbe); }
    void setEbeneFontName(const QString &name) { setzen(m_ebeneFontName, name); }
    void setBenutzername(const QString &name) { setzen(m_benutzername, name); }
    void setBenutzerebene(int32_t ebene) { setzen(m_benutzerebene, ebene); }

    // The panel drawn on `p` in a box of w x h pixels at (0, 0).
    void zeichnen(QPainter &p, int w, int h) const;
    // The width at which the panel of height h shows the whole name and level.
    int noetigeBreite(int h) const;
    // The least width of the preview; it is wider when the name needs it.
    void setKleinsteBreite(int breite);
    // The least width or the width the name needs, at the current height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString anzeigename() const;
    template <typename T>
    void setzen(T &feld, const T &wert)
    {
        if (feld == wert)
            return;
        feld = wert;
        updateGeometry();
        update();
    }

    uint32_t m_fillColor = 0;
    uint32_t m_borderColor = 0;
    uint32_t m_nameFillColor = 0;
    uint32_t m_nameBorderColor = 0;
    uint32_t m_nameFontColor = 0;
    QString m_nameFontName;
    bool m_zeigeEbene = false;
    uint32_t m_ebeneFillColor = 0;
    uint32_t m_ebeneBorderColor = 0;
    uint32_t m_ebeneFontColor = 0;
    QString m_ebeneFontName;
    QString m_benutzername;
    int32_t m_benutzerebene = 0;
    int m_kleinsteBreite = 0;
};
